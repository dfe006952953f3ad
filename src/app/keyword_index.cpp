/*
 * Keeps a count per keyword and a running total of occurrences. Add and Remove move both by one,
 * TakeNew adds only words not yet held, and Reset rebuilds from the given words.
 */
#include "app/keyword_index.h"

namespace dalmiro {

void KeywordIndex::Add(const Text& word) {
    ++counts_[word];
    ++size_;
}

void KeywordIndex::Remove(const Text& word) {
    const auto it = counts_.find(word);
    if (it == counts_.end())
        return;
    if (--it->second == 0)
        counts_.erase(it);
    --size_;
}

std::vector<Text> KeywordIndex::TakeNew(std::span<const Text> candidates) {
    std::vector<Text> taken;
    for (const Text& word : candidates) {
        // try_emplace inserts with count 1 only when the word is absent, so a later repeat among
        // the candidates finds it and is skipped.
        const auto [it, inserted] = counts_.try_emplace(word, 1);
        if (!inserted)
            continue;
        ++size_;
        taken.push_back(word);
    }
    return taken;
}

void KeywordIndex::Clear() {
    counts_.clear();
    size_ = 0;
}

void KeywordIndex::Reset(std::span<const Text> words) {
    Clear();
    counts_.reserve(words.size());
    for (const Text& word : words)
        Add(word);
}

} // namespace dalmiro
