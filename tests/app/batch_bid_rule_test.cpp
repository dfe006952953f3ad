// The batch bid's rule: each way, rounding to the fen, the bounds, rows the rule leaves alone,
// and the texts the preview shows them with.
#include "app/batch_bid_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace dalmiro {
namespace {

// Amounts are in fen, hundredths of a yuan: SetTo(80) sets 0.80 yuan. Fields left out of the
// designated initializers keep their defaults, the bounds included.
BidRule SetTo(long long fen) {
    return {.way = BidWay::SetTo, .amountFen = fen};
}
BidRule ByYuan(long long fen) {
    return {.way = BidWay::ByYuan, .amountFen = fen};
}
// Percentages are in hundredths of a percent: 1000 is 10 % and 1250 is 12.5 %.
BidRule ByPercent(long long hundredths) {
    return {.way = BidWay::ByPercent, .percentHundredths = hundredths};
}
// "很好" +10 %, "高级词" +20 %, "神祠" +30 %, "一般" 0, "很差" -50 %.
BidRule ByGrade() {
    return {.way = BidWay::ByGrade, .gradeHundredths = {1000, 2000, 3000, 0, -5000}};
}
// Takes the rule by value and returns the copy with the merchant's lowest and highest bid in fen.
BidRule Bounded(BidRule rule, long long lowest, long long highest) {
    rule.lowestFen = lowest;
    rule.highestFen = highest;
    return rule;
}

// The keyword and grade go through Gbk because the rule compares GBK text. The default id "101"
// keeps NoKeywordId out of every case that does not pass "".
BidRuleRow Row(std::optional<long long> fen, const char* grade = "", const char* id = "101") {
    return {Gbk("连衣裙"), id, fen, Gbk(grade)};
}

// The expected bids show the platform's own range as 5 to 9999 fen. The merchant's bounds can
// narrow that range but never widen it, as the cases with 0, -10 and 20000 show. 10'000'000
// hundredths is 100000 %, yet 10 fen becomes only 110, so a raise stops at +1000 %. Reversed
// bounds yield no new bid and the outcome Same.
TEST(BatchBidRule, EachWayGivesTheBidWithinTheBoundsRoundedToTheFen) {
    using enum BidRowOutcome;
    const struct {
        const char* what;
        BidRule rule;
        BidRuleRow row;
        std::optional<long long> newFen;
        BidRowOutcome outcome;
    } cases[] = {
        {"set to", SetTo(80), Row(35), 80, Changes},
        {"set to the bid it has", SetTo(35), Row(35), 35, Same},
        {"set below the platform's lowest", SetTo(1), Row(35), 5, Changes},
        {"set above the platform's highest", SetTo(20000), Row(35), 9999, Changes},
        {"raised by yuan", ByYuan(15), Row(35), 50, Changes},
        {"lowered by yuan", ByYuan(-15), Row(35), 20, Changes},
        {"lowered past the lowest bid", ByYuan(-100), Row(35), 5, Changes},
        {"raised past the highest bid", ByYuan(100), Row(9950), 9999, Changes},
        {"raised by a percentage", ByPercent(1000), Row(120), 132, Changes},
        {"a half fen rounds up", ByPercent(1000), Row(35), 39, Changes},         // 38.5
        {"under half a fen rounds down", ByPercent(1000), Row(34), 37, Changes}, // 37.4
        {"a fraction of a percent", ByPercent(1250), Row(40), 45, Changes},      // 45
        {"lowered by a percentage", ByPercent(-3333), Row(100), 67, Changes},    // 66.67
        {"too small to move a fen", ByPercent(100), Row(20), 20, Same},          // 20.2
        {"lowered by all of it", ByPercent(-10000), Row(35), 5, Changes},
        {"lowered by more than all", ByPercent(-90000), Row(35), 5, Changes},
        {"raised by more than the rule takes", ByPercent(10'000'000), Row(10), 110,
         Changes}, // +1000 %
        {"a zero change", ByPercent(0), Row(35), 35, Same},
        {"by grade 很好", ByGrade(), Row(100, "很好"), 110, Changes},
        {"by grade 高级词", ByGrade(), Row(100, "高级词"), 120, Changes},
        {"by grade 神祠", ByGrade(), Row(100, "神祠"), 130, Changes},
        {"by grade 一般, 0 by default", ByGrade(), Row(100, "一般"), 100, Same},
        {"by grade 很差", ByGrade(), Row(100, "很差"), 50, Changes},
        {"by grade without a grade", ByGrade(), Row(100, ""), std::nullopt, NoGrade},
        {"by grade with a word that is no grade", ByGrade(), Row(100, "好词"), std::nullopt,
         NoGrade},
        {"other ways ignore the grade", ByPercent(1000), Row(100, ""), 110, Changes},
        {"the merchant's highest", Bounded(ByPercent(5000), 5, 120), Row(100), 120, Changes},
        {"the merchant's lowest", Bounded(ByPercent(-5000), 80, 9999), Row(100), 80, Changes},
        {"a bid the bounds do not move", Bounded(ByPercent(0), 50, 200), Row(100), 100, Same},
        {"a zero change still keeps to the bounds", Bounded(ByPercent(0), 5, 80), Row(100), 80,
         Changes},
        {"bounds beyond the platform's range", Bounded(SetTo(20000), 0, 20000), Row(35), 9999,
         Changes},
        {"bounds beyond the platform's range, low", Bounded(SetTo(0), -10, 20000), Row(35), 5,
         Changes},
        {"reversed bounds change nothing", Bounded(SetTo(80), 200, 100), Row(35), std::nullopt,
         Same},
        {"no current bid", SetTo(80), Row(std::nullopt), std::nullopt, NoCurrentBid},
        {"no keyword id", SetTo(80), Row(35, "", ""), std::nullopt, NoKeywordId},
    };
    // SCOPED_TRACE adds the case's text to any failure reported inside this iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets one row, so the preview must hold exactly one.
        const BidRuleRow rows[] = {c.row};
        const BidPreview preview = PreviewBids(c.rule, rows);
        ASSERT_EQ(preview.rows.size(), 1u);
        const BidPreviewRow& shown = preview.rows[0];
        EXPECT_EQ(shown.keyword, c.row.keyword);
        EXPECT_EQ(shown.keywordId, c.row.keywordId);
        EXPECT_EQ(shown.currentFen, c.row.currentFen);
        EXPECT_EQ(shown.newFen, c.newFen);
        EXPECT_EQ(shown.outcome, c.outcome);
        // Changing() counts only rows whose outcome is Changes; a Same row whose new bid equals
        // the current one does not count.
        EXPECT_EQ(preview.Changing(), c.outcome == Changes ? 1 : 0);
    }
}

// By grade, 很好 100 becomes 110 and 很差 200 becomes 100, both changes. 一般 stays the same, the empty
// grade is NoGrade and the row without a bid is NoCurrentBid, so 2 rows change.
TEST(BatchBidRule, ThePreviewKeepsTheRowsInOrderAndCountsTheChangingOnes) {
    const BidRuleRow rows[] = {Row(100, "很好"), Row(100, "一般"), Row(100, ""),
                               Row(std::nullopt, "很好"), Row(200, "很差")};
    const BidPreview preview = PreviewBids(ByGrade(), rows);
    ASSERT_EQ(preview.rows.size(), 5u);
    EXPECT_EQ(preview.Changing(), 2);
    EXPECT_FALSE(preview.boundsReversed);
    EXPECT_EQ(preview.rows[4].newFen, 100);
    EXPECT_EQ(ConfirmCaption(preview), Gbk("更新 2 个关键词的出价"));

    // Bounds of 300 to 200 are reversed: the preview flags this and changes no row, whatever the
    // grades say.
    const BidPreview reversed = PreviewBids(Bounded(ByGrade(), 300, 200), rows);
    EXPECT_TRUE(reversed.boundsReversed);
    EXPECT_EQ(reversed.Changing(), 0);
    EXPECT_EQ(ConfirmCaption(reversed), Gbk("没有要更新的出价"));
    // An empty row list gets the same caption as a preview in which nothing changes.
    EXPECT_EQ(ConfirmCaption(PreviewBids(ByGrade(), {})), Gbk("没有要更新的出价"));
}

// Fen show as yuan without trailing zeros (120 is 1.2元, 100 is 1元), and the difference carries its
// sign. A row without a new bid leaves that cell empty and gives the reason in the last cell.
TEST(BatchBidRule, PreviewTextsShowTheBidsAndTheChangeOrWhyNone) {
    using enum BidRowOutcome;
    const struct {
        BidPreviewRow row;
        std::array<const char*, 4> texts;
    } cases[] = {
        {{Gbk("连衣裙"), "1", 35, 39, Changes}, {"连衣裙", "0.35元", "0.39元", "+0.04元"}},
        {{Gbk("连衣裙"), "1", 120, 100, Changes}, {"连衣裙", "1.2元", "1元", "-0.2元"}},
        {{Gbk("连衣裙"), "1", 35, 35, Same}, {"连衣裙", "0.35元", "0.35元", "不变"}},
        {{Gbk("连衣裙"), "1", 35, std::nullopt, Same}, {"连衣裙", "0.35元", "", "不变"}},
        {{Gbk("连衣裙"), "1", 35, std::nullopt, NoGrade}, {"连衣裙", "0.35元", "", "无类型，不变"}},
        {{Gbk("连衣裙"), "1", std::nullopt, std::nullopt, NoCurrentBid},
         {"连衣裙", "—", "", "无当前出价，不变"}},
        {{Gbk("连衣裙"), "", 35, std::nullopt, NoKeywordId},
         {"连衣裙", "0.35元", "", "无关键词ID，不变"}},
    };
    // PreviewTexts gives GBK, so each cell is turned into UTF-8 to match the literals. A failure
    // names the row by its fourth text and the cell by its index.
    for (const auto& c : cases) {
        const std::array<Text, 4> texts = PreviewTexts(c.row);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(GbkToUtf8(texts[i]), c.texts[i]) << c.texts[3] << ", cell " << i;
    }
}

} // namespace
} // namespace dalmiro
