#include "lists/counted_sequence.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <random>
#include <vector>

namespace dalmiro::lists_detail {
namespace {

// Where each insertion goes, given the current size.
struct InsertPattern {
    const char* name;
    std::function<int(std::mt19937&, int)> position;
};

const InsertPattern kPatterns[] = {
    {"at the end", [](std::mt19937&, int size) { return size; }},
    {"at the front", [](std::mt19937&, int) { return 0; }},
    {"in the middle", [](std::mt19937&, int size) { return size / 2; }},
    {"anywhere", [](std::mt19937& random,
                    int size) { return std::uniform_int_distribution<int>(0, size)(random); }},
};

// Inserts `count` entries by each pattern into a counted sequence and a plain vector, and
// compares every key and the row read-out along the way.
template <typename Sequence> void ExpectSameAsAVector(int count) {
    for (const InsertPattern& pattern : kPatterns) {
        std::mt19937 random(99);
        Sequence sequence;
        std::vector<int> rows;
        for (int row = 0; row < count; ++row) {
            const int position = pattern.position(random, static_cast<int>(rows.size()));
            sequence.Insert(position, row * 0.5, row);
            rows.insert(rows.begin() + position, row);
            ASSERT_EQ(sequence.Size(), static_cast<int>(rows.size())) << pattern.name;
            if (row % 97 == 0 || row == count - 1) {
                for (int p = 0; p < sequence.Size(); ++p) {
                    ASSERT_EQ(sequence.KeyAt(p), rows[static_cast<std::size_t>(p)] * 0.5)
                        << pattern.name << ", position " << p << " after " << row + 1;
                }
                ASSERT_EQ(sequence.Rows(), rows) << pattern.name << " after " << row + 1;
            }
        }
    }
}

// The smallest capacities split on nearly every insertion and grow many levels.
TEST(CountedSequence, SmallestNodesReadAndInsertLikeAVector) {
    ExpectSameAsAVector<CountedSequence<2, 3>>(1500);
}

TEST(CountedSequence, SmallNodesReadAndInsertLikeAVector) {
    ExpectSameAsAVector<CountedSequence<3, 4>>(1500);
}

TEST(CountedSequence, ProgramSizedNodesReadAndInsertLikeAVector) {
    ExpectSameAsAVector<CountedSequence<>>(20000);
}

TEST(CountedSequence, StartsEmpty) {
    const CountedSequence<> sequence(100);
    EXPECT_EQ(sequence.Size(), 0);
    EXPECT_TRUE(sequence.Rows().empty());
}

} // namespace
} // namespace dalmiro::lists_detail
