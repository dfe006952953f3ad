// The index beside a list's keyword column answers as a search of the column would.
#include "app/keyword_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace dalmiro {
namespace {

bool ColumnHolds(const std::vector<Text>& column, const Text& word) {
    return std::find(column.begin(), column.end(), word) != column.end();
}

TEST(KeywordIndex, TakingNewWordsKeepsTheirFirstOccurrenceInOrder) {
    KeywordIndex index;
    index.Reset(std::vector<Text>{"b"});
    EXPECT_EQ(index.TakeNew(std::vector<Text>{"a", "b", "A", "a", Gbk("裙"), "c", "A"}),
              (std::vector<Text>{"a", "A", Gbk("裙"), "c"}));
    EXPECT_EQ(index.Size(), 5u);
    EXPECT_TRUE(index.TakeNew(std::vector<Text>{"a", "b"}).empty());
}

// A column changed at random (rows added, taken away, the whole column replaced or emptied), and
// the index changed alike: after every change it answers every word as the column search does.
TEST(KeywordIndex, AnswersAsTheColumnSearchThroughAnyChange) {
    const std::vector<Text> words = {"a", "A", "ab", "", Gbk("连衣裙"), Gbk("连衣"), " a"};
    std::mt19937 random(7);
    const auto any = [&](const std::vector<Text>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::vector<Text> column;
    KeywordIndex index;
    for (int step = 0; step < 2000; ++step) {
        switch (random() % 8) {
        case 0: // an import: the column replaced, repeats kept
            column.assign(random() % 5, Text());
            for (Text& word : column)
                word = any(words);
            index.Reset(column);
            break;
        case 1:
            column.clear();
            index.Clear();
            break;
        case 2:
        case 3:
            if (!column.empty()) {
                const auto at = column.begin() + static_cast<long>(random() % column.size());
                index.Remove(*at);
                column.erase(at);
            }
            break;
        default: {
            const Text word = any(words);
            column.push_back(word);
            index.Add(word);
        }
        }
        ASSERT_EQ(index.Size(), column.size());
        for (const Text& word : words)
            ASSERT_EQ(index.Contains(word), ColumnHolds(column, word)) << "step " << step;
    }
    index.Remove("never held");
    EXPECT_EQ(index.Size(), column.size());
}

} // namespace
} // namespace dalmiro
