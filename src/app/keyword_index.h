#pragma once
// The keywords of a list's keyword column, kept beside the list, so that a run asks "is this word
// listed already?" in constant time instead of searching the column row by row. The answer is the
// column search's: whole texts compared byte for byte, so letter case counts. Words are counted,
// since a list may hold a keyword more than once (an import keeps repeats).
#include "util/text.h"

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

namespace dalmiro {

class KeywordIndex {
  public:
    bool Contains(const Text& word) const { return counts_.contains(word); }
    // Adds one occurrence of the word.
    void Add(const Text& word);
    // Takes one occurrence away; nothing when the word is not held.
    void Remove(const Text& word);
    // The candidates not held yet, in their order, each once (a later repeat of a word taken
    // here is left out too); they are held from now on.
    std::vector<Text> TakeNew(std::span<const Text> candidates);
    void Clear();
    // Holds exactly these words from now on.
    void Reset(std::span<const Text> words);
    // The occurrences held: the list's row count while the index is in step with it.
    std::size_t Size() const { return size_; }

  private:
    std::unordered_map<Text, int> counts_;
    std::size_t size_ = 0;
};

} // namespace dalmiro
