#include "region_tab/char_start_tree.h"

#include "region_tab/random_gbk.h"
#include "util/gbk_find.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

// The character starts of the reading begun at `s`, walked one character at a time.
std::vector<bool> WalkedStarts(const std::string& text, std::size_t s) {
    std::vector<bool> starts(text.size(), false);
    for (std::size_t i = s; i < text.size(); i += GbkCharWidth(text, i)) {
        starts[i] = true;
    }
    return starts;
}

TEST(CharStartTree, AnswersLikeAWalkFromEachStart) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = testing::RandomPieces(random, 10);
        const CharStartTree tree(text);
        for (std::size_t s = 0; s < text.size(); ++s) {
            const std::vector<bool> starts = WalkedStarts(text, s);
            for (std::size_t c = s; c < text.size(); ++c) {
                ASSERT_EQ(tree.StartsCharacter(static_cast<std::uint32_t>(s),
                                               static_cast<std::uint32_t>(c)),
                          starts[c])
                    << testing::Hex(text) << "from " << s << " at " << c;
            }
            // From the join point on, the reading agrees with the one from the start.
            const std::vector<bool> fromStart = WalkedStarts(text, 0);
            for (std::size_t c = tree.NextJoin(static_cast<std::uint32_t>(s)); c < text.size();
                 ++c) {
                ASSERT_EQ(starts[c], fromStart[c]) << testing::Hex(text) << "from " << s;
            }
        }
    }
}

} // namespace
} // namespace dalmiro
