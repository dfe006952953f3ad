#pragma once
// Where the characters of a GBK text start, for every place a search may begin. A search begun
// at s reads s, next(s), next(next(s)), ... where next(i) = i + GbkCharWidth(text, i), and only
// reports matches at those positions. Read from different places, the same text splits into
// characters differently (北 is B1 B1, so a search begun on its second byte reads B1 B1 across
// two characters). The readings form a tree whose root is the end of the text and whose parent
// links are next(); "c is a character start of the reading begun at s" is "c is an ancestor of
// s", which a pre-order numbering answers in constant time.
#include <cstdint>
#include <string_view>
#include <vector>

namespace dalmiro {

class CharStartTree {
  public:
    explicit CharStartTree(std::string_view text);

    // Does the reading begun at `s` start a character at `c`? Both below the text's length.
    bool StartsCharacter(std::uint32_t s, std::uint32_t c) const {
        return order_[c] <= order_[s] && order_[s] < order_[c] + size_[c];
    }

    // The first position at or after `s` (at most the text's length) through which every reading
    // begun at or before it passes: a byte that cannot end a double-byte character. From there
    // on, all those readings agree with the reading from the start of the text.
    std::uint32_t NextJoin(std::uint32_t s) const { return join_[s]; }

  private:
    std::vector<std::uint32_t> order_; // pre-order number of each position; the end is 0
    std::vector<std::uint32_t> size_;  // number of positions whose reading passes through it
    std::vector<std::uint32_t> join_;
};

} // namespace dalmiro
