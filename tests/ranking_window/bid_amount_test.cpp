/*
 * Pins the bid amount helpers: fen shown as yuan text without trailing zeros, the unit dropped,
 * typed yuan parsed into whole fen, the 5–9999 fen range, and when a new bid counts as a jump
 * worth asking about, along with the question's wording. Each test runs a table of cases through
 * one function.
 */
#include "ranking_window/bid_amount.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

// For example, 120 fen shows as "1.2元" and 100 fen as "1元", with trailing zeros dropped.
TEST(BidYuanText, ShowsFenAsYuanWithoutTrailingZeros) {
    const struct {
        double fen;
        const char* shown;
    } cases[] = {
        {5, "0.05元"}, {100, "1元"},      {35, "0.35元"}, {120, "1.2元"},
        {0, "0元"},    {9999, "99.99元"}, {1, "0.01元"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BidYuanText(c.fen), Gbk(c.shown)) << c.fen;
}

TEST(BidYuanNumber, DropsTheUnitOnly) {
    EXPECT_EQ(BidYuanNumber(Gbk("0.35元")), "0.35");
    EXPECT_EQ(BidYuanNumber(Gbk("1元")), "1");
    EXPECT_EQ(BidYuanNumber(""), "");
    EXPECT_EQ(BidYuanNumber("2.5"), "2.5");
}

// Half a fen rounds up on the decimal value: "0.285" gives 29, and "0.005" gives 1. "0.0149" is
// 1.49 fen and gives 1. Full-width digits and leading zeros are read, so "007" gives 700.
TEST(ParseBidFen, ReadsYuanAsWholeFenRoundedToTheNearestFen) {
    const struct {
        const char* typed;
        long long fen;
    } cases[] = {
        {"0.35", 35},
        {"1", 100},
        {"1.2", 120},
        {"1.", 100},
        {".5", 50},
        {" 0.8 ", 80},
        {"0.35元", 35},
        {"0.285", 29}, // exactly half a fen rounds up, not down through binary
                       // rounding
        {"0.284", 28},
        {"0.005", 1},
        {"0.0149", 1},
        {"99.99", 9999},
        {"００.３５", 35}, // full-width digits and point
        {"007", 700},
    };
    for (const auto& c : cases) {
        const auto fen = ParseBidFen(Gbk(c.typed));
        ASSERT_TRUE(fen.has_value()) << c.typed;
        EXPECT_EQ(*fen, c.fen) << c.typed;
    }
}

// Signs, exponents, commas, a second point, a lone point, and text after the number are refused.
// "1234567" is refused, while "100000" is read as 10000000 fen, leaving the range check to
// IsBidInRange.
TEST(ParseBidFen, RefusesWhatIsNoPlainAmount) {
    for (const char* typed : {"", "   ", "-1", "+1", "abc", "1.2.3", "1,5", "1.5abc", "1e2", ".",
                              "元", "1234567", "12345678901234567890"})
        EXPECT_FALSE(ParseBidFen(Gbk(typed)).has_value()) << typed;
    // Amounts outside the range are read, for IsBidInRange to refuse.
    EXPECT_EQ(ParseBidFen("0"), 0);
    EXPECT_EQ(ParseBidFen("100000"), 10000000);
}

// The boundaries are checked on both sides: 4 and 5 fen, 9999 and 10000 fen.
TEST(IsBidInRange, TakesFromFiveFenTo9999Fen) {
    const struct {
        long long fen;
        bool taken;
    } cases[] = {{0, false}, {4, false}, {5, true}, {35, true}, {9999, true}, {10000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBidInRange(c.fen), c.taken) << c.fen;
}

// A jump is more than three times the current bid and at least 100 fen. For 35→106, 106 > 105 and
// 106 ≥ 100, so it is a jump. For 20→99, 99 is below 100, so it is not. With no current bid, only
// the 100 fen floor applies.
TEST(IsBidJump, MoreThanThreeTimesTheCurrentBidAndAtLeastOneYuan) {
    const struct {
        std::optional<long long> current;
        long long next;
        bool jump;
    } cases[] = {
        {35, 3500, true},                                     // a slipped point
        {35, 105, false},                                     // three times exactly
        {35, 106, true},                                      //
        {20, 99, false},                                      // five times, under 1 元
        {20, 100, true},                                      //
        {200, 600, false},                                    // three times exactly
        {200, 601, true},                                     //
        {500, 100, false},                                    // a lower bid
        {std::nullopt, 99, false}, {std::nullopt, 100, true}, // no current bid: every bid from 1 元
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBidJump(c.current, c.next), c.jump)
            << (c.current ? *c.current : -1) << " -> " << c.next;
}

// Both bids are written as BidYuanText shows them. Without a current bid, only the new bid is
// named.
TEST(BidJumpQuestion, NamesTheKeywordAndBothBidsAsTheListShowsThem) {
    EXPECT_EQ(BidJumpQuestion(Gbk("连衣裙"), 35, 3500),
              Gbk("确定把「连衣裙」的出价从 0.35元 改为 35元？"));
    EXPECT_EQ(BidJumpQuestion(Gbk("半身裙"), 20, 120),
              Gbk("确定把「半身裙」的出价从 0.2元 改为 1.2元？"));
    EXPECT_EQ(BidJumpQuestion(Gbk("外套"), std::nullopt, 150),
              Gbk("确定把「外套」的出价改为 1.5元？"));
}

} // namespace
} // namespace dalmiro
