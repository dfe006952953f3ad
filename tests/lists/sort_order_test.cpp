#include "lists/sort_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

constexpr auto kUp = SortDirection::kAscending;
constexpr auto kDown = SortDirection::kDescending;

struct OrderCase {
    const char* name;
    std::vector<Text> keys; // GBK
    SortDirection direction;
    std::vector<int> order; // new position -> old row
};

const std::vector<Text> kKeywords = {Gbk("连衣裙"), Gbk("半身裙"), Gbk("衬衫")};

const OrderCase kOrderCases[] = {
    // The second 1 is equal to the first key and below the last: it goes before the first 1.
    // The second 5 is not below the last key: it goes after the first 5.
    {"ties: equal to the first key goes before it, equal to the last after it",
     {"5", "1", "5", "1"},
     kUp,
     {3, 1, 0, 2}},
    {"descending reads the ascending order from its end",
     {"5", "1", "5", "1"},
     kDown,
     {2, 0, 1, 3}},
    {"numbers, not texts", {"10", "9", "100"}, kUp, {1, 0, 2}},
    {"0.00000001 equals 0, so 0 goes after it", {"0.00000001", "0"}, kUp, {0, 1}},
    {"0.0000002 is above 0 beyond the tolerance", {"0.0000002", "0"}, kUp, {1, 0}},
    {"keys that read as 0 keep their order ascending", kKeywords, kUp, {0, 1, 2}},
    {"keys that read as 0 reverse descending", kKeywords, kDown, {2, 1, 0}},
    // Placed: 1 | 1 9 | 1 2a 9 | 1 2a 2b 9 | probe 2 hits 2a: 1 2a 2c 2b 9 | probe 3 hits 2c:
    // 1 2a 2c 2d 2b 9.
    {"a key equal to the probed middle key goes right after it",
     {"1", "9", "2", "2", "2", "2"},
     kUp,
     {0, 2, 4, 5, 3, 1}},
    // 1.00000006 is not below the last key 1.00000012 and goes after it, although it is below.
    {"keys within the tolerance of the last key go after it",
     {"1", "1.00000012", "1.00000006"},
     kUp,
     {0, 1, 2}},
    {"the leading number of each text: 12.5% 3|7 full-width 12 and 1,234",
     {"12.5%", "3 | 7", "\xA3\xB1\xA3\xB2", "1,234"},
     kUp,
     {3, 1, 2, 0}},
    {"negative numbers below zero and texts", {"abc", "-2", "0", "-10"}, kUp, {3, 1, 0, 2}},
    {"empty list, ascending", {}, kUp, {}},
    {"empty list, descending", {}, kDown, {}},
    {"one row, ascending", {"7"}, kUp, {0}},
    {"one row, descending", {"7"}, kDown, {0}},
};

TEST(ColumnSortOrder, OrdersRowsAsTheBinaryInsertionPlacesThem) {
    for (const OrderCase& c : kOrderCases) {
        EXPECT_EQ(ColumnSortOrder(c.keys, c.direction), c.order) << c.name;
        EXPECT_EQ(ColumnSortOrderByInsertion(c.keys, c.direction), c.order) << c.name;
    }
}

// Key texts for the randomised comparison: groups of many ties, keys within and just beyond
// the tolerance of each other (so "equal" is not transitive among them), texts that read as 0,
// full-width digits, numbers followed by other characters, and infinities.
const std::vector<std::vector<Text>> kKeyPools = {
    {"0", "1", "2", "3", "4", "5"},
    {"1", "1.00000006", "1.00000012", "1.00000018", "0.99999994", "0.99999988", "2"},
    {"0", "0.00000001", "-0.00000001", "0.00000009", "0.00000011", "", "abc",
     "\xC1\xAC\xD2\xC2\xC8\xB9", "-"},
    {"\xA3\xB1", "1", "\xA3\xB3", "3", "3 | 7", "12.5%", "12.5", "1,234", " 5", "\xA3\xAD\xA3\xB2",
     "-2"},
    {"1e999", "-1e999", "7", "-7", "0"},
};

Text RandomKey(std::mt19937& random, int style) {
    if (style < static_cast<int>(kKeyPools.size())) {
        const auto& pool = kKeyPools[static_cast<std::size_t>(style)];
        return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    }
    if (style == static_cast<int>(kKeyPools.size())) {
        // Two-decimal figures over a narrow range: many exact ties.
        const int hundredths = std::uniform_int_distribution<int>(0, 300)(random);
        return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
               std::to_string(hundredths % 10);
    }
    // Every pool at once.
    const int pick =
        std::uniform_int_distribution<int>(0, static_cast<int>(kKeyPools.size()))(random);
    return RandomKey(random, pick);
}

TEST(ColumnSortOrder, EqualsTheStepByStepInsertionOnRandomLists) {
    std::mt19937 random(20240607);
    const int styles = static_cast<int>(kKeyPools.size()) + 2;
    for (int trial = 0; trial < 600; ++trial) {
        const int style = trial % styles;
        // Mostly short lists; every 50th long enough to grow the sequence several levels deep.
        const int rows =
            trial % 50 == 49 ? 4000 : std::uniform_int_distribution<int>(0, 300)(random);
        std::vector<Text> keys;
        for (int i = 0; i < rows; ++i) {
            keys.push_back(RandomKey(random, style));
        }
        for (const SortDirection direction : {kUp, kDown}) {
            const std::vector<int> fast = ColumnSortOrder(keys, direction);
            const std::vector<int> plain = ColumnSortOrderByInsertion(keys, direction);
            ASSERT_EQ(fast, plain) << "trial " << trial << ", style " << style << ", " << rows
                                   << " rows, descending " << (direction == kDown);
        }
    }
}

TEST(ColumnSortOrder, IsAPermutationInNumericOrder) {
    std::mt19937 random(7);
    std::vector<Text> keys;
    for (int i = 0; i < 5000; ++i) {
        keys.push_back(RandomKey(random, static_cast<int>(kKeyPools.size())));
    }
    const std::vector<int> order = ColumnSortOrder(keys, kUp);
    std::vector<int> rows = order;
    std::sort(rows.begin(), rows.end());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        ASSERT_EQ(rows[static_cast<std::size_t>(i)], i);
    }
    // These keys are two-decimal figures, far apart beyond the tolerance: strictly ascending
    // values, and each group of ties somewhere in it.
    for (std::size_t p = 1; p < order.size(); ++p) {
        ASSERT_LE(std::stod(keys[static_cast<std::size_t>(order[p - 1])]),
                  std::stod(keys[static_cast<std::size_t>(order[p])]))
            << "position " << p;
    }
}

} // namespace
} // namespace dalmiro
