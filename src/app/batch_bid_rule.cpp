/*
 * Builds the batch-bid preview. RuledFen applies the rule's way to a row's current bid, and
 * PreviewBids clamps that bid into the bounds and records why each row changes or not.
 * PreviewTexts and ConfirmCaption then turn the preview into the dialog's text. A grade rule
 * matches the row's GBK grade against kRuleGrades, converted to GBK once.
 */
#include "app/batch_bid_rule.h"

#include "app/batch_bid_texts.h"
#include "app/grade_words.h"

#include <algorithm>
#include <string>

namespace dalmiro {

// The order here fixes which entry of BidRule::gradeHundredths belongs to which grade.
const std::array<std::string_view, kRuleGradeCount> kRuleGrades = {
    grade_words::kGood, grade_words::kAdvanced, grade_words::kTop, grade_words::kFair,
    grade_words::kPoor};

namespace {

namespace texts = batch_bid_texts;

// `numerator / denominator` (denominator > 0) rounded half away from zero.
long long RoundedQuotient(long long numerator, long long denominator) {
    // Adds half the denominator before the integer division, so halves round away from zero: 7/2
    // gives 4 and -7/2 gives -4.
    const long long half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

long long MovedByPercent(long long fen, long long hundredths) {
    // The percentage is held between -100 % and +1000 %. For example, 35 fen raised by 12.5 %
    // (1250) gives 35 × 11250 / 10000 = 39.375, which rounds to 39.
    hundredths = std::clamp(hundredths, -100 * kPercentScale, kMostPercentHundredths);
    const long long whole = 100 * kPercentScale;
    return RoundedQuotient(fen * (whole + hundredths), whole);
}

// The index of the grade word among kRuleGrades, if it is one.
std::optional<std::size_t> RuleGradeOf(const Text& gbkGrade) {
    static const std::array<Text, kRuleGradeCount> words = [] { // converted once
        std::array<Text, kRuleGradeCount> gbk;
        for (std::size_t g = 0; g < kRuleGradeCount; ++g)
            gbk[g] = Gbk(kRuleGrades[g]);
        return gbk;
    }();
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] == gbkGrade)
            return i;
    return std::nullopt;
}

// The bid the rule gives before the bounds; none for a row without grade under the grade rule.
std::optional<long long> RuledFen(const BidRule& rule, long long currentFen, const Text& grade) {
    // Amounts beyond any bid only push against the bounds; keeping them there keeps the sums small.
    const long long amount = std::clamp(rule.amountFen, -kHighestBidFen, kHighestBidFen);
    switch (rule.way) {
    case BidWay::SetTo:
        return amount;
    case BidWay::ByYuan:
        // This sum may fall outside the bounds; PreviewBids clamps it afterwards.
        return currentFen + amount;
    case BidWay::ByPercent:
        return MovedByPercent(currentFen, rule.percentHundredths);
    case BidWay::ByGrade:
        // A grade not among kRuleGrades gives no bid, so the row ends as NoGrade.
        if (const auto index = RuleGradeOf(grade))
            return MovedByPercent(currentFen, rule.gradeHundredths[*index]);
        return std::nullopt;
    }
    // Reached only when way holds a value outside the four enumerators.
    return std::nullopt;
}

} // namespace

int BidPreview::Changing() const {
    return static_cast<int>(std::ranges::count_if(rows, &BidPreviewRow::Changes));
}

// Each bound is moved into the platform range on its own, so a rule whose lowest bid is above its
// highest stays reversed after clamping.
long long LowestOf(const BidRule& rule) {
    return std::clamp(rule.lowestFen, kLowestBidFen, kHighestBidFen);
}

long long HighestOf(const BidRule& rule) {
    return std::clamp(rule.highestFen, kLowestBidFen, kHighestBidFen);
}

BidPreview PreviewBids(const BidRule& rule, std::span<const BidRuleRow> rows) {
    BidPreview preview;
    const long long lowest = LowestOf(rule);
    const long long highest = HighestOf(rule);
    preview.boundsReversed = lowest > highest;
    for (const BidRuleRow& row : rows) {
        BidPreviewRow& shown = preview.rows.emplace_back();
        shown.keyword = row.keyword;
        shown.keywordId = row.keywordId;
        shown.currentFen = row.currentFen;
        // The checks run in this order and the first that fails decides the outcome, so a row with
        // neither a keyword id nor a bid shows NoKeywordId.
        if (row.keywordId.empty()) {
            shown.outcome = BidRowOutcome::NoKeywordId;
            continue;
        }
        if (!row.currentFen) {
            shown.outcome = BidRowOutcome::NoCurrentBid;
            continue;
        }
        const std::optional<long long> ruled = RuledFen(rule, *row.currentFen, row.grade);
        if (!ruled) {
            shown.outcome = BidRowOutcome::NoGrade;
            continue;
        }
        // std::clamp requires lo <= hi, so with reversed bounds no clamp is made: these rows are
        // marked Same and get no newFen.
        if (preview.boundsReversed) {
            shown.outcome = BidRowOutcome::Same;
            continue;
        }
        // For example, a ruled 2 fen with lowest 5 gives 5, and if the current bid is also 5 the
        // row is Same and not sent.
        shown.newFen = std::clamp(*ruled, lowest, highest);
        shown.outcome =
            *shown.newFen == *row.currentFen ? BidRowOutcome::Same : BidRowOutcome::Changes;
    }
    return preview;
}

std::array<Text, 4> PreviewTexts(const BidPreviewRow& row) {
    const auto bid = [](const std::optional<long long>& fen) {
        return fen ? BidYuanText(static_cast<double>(*fen)) : Gbk(texts::kNoBid);
    };
    Text change;
    switch (row.outcome) {
    case BidRowOutcome::Changes: {
        // Only Changes reaches this case, and PreviewBids set both bids for it. The sign is
        // written on its own and the magnitude formatted, so 35 to 39 fen gives "+" followed by
        // BidYuanText(4).
        const long long by = *row.newFen - *row.currentFen;
        change = (by > 0 ? std::string("+") : std::string("-")) +
                 BidYuanText(static_cast<double>(by > 0 ? by : -by));
        break;
    }
    case BidRowOutcome::Same:
        change = Gbk(texts::kSame);
        break;
    case BidRowOutcome::NoKeywordId:
        change = Gbk(texts::kNoKeywordId);
        break;
    case BidRowOutcome::NoCurrentBid:
        change = Gbk(texts::kNoCurrentBid);
        break;
    case BidRowOutcome::NoGrade:
        change = Gbk(texts::kNoGrade);
        break;
    }
    // The new-bid cell is empty where there is no newFen, while an unknown current bid shows the
    // kNoBid text.
    return {row.keyword, bid(row.currentFen), row.newFen ? bid(row.newFen) : Text(), change};
}

Text ConfirmCaption(const BidPreview& preview) {
    const int changing = preview.Changing();
    // Zero changing rows, which includes any preview with reversed bounds, give the
    // nothing-to-update caption.
    if (changing == 0)
        return Gbk(texts::kNothingToUpdate);
    return Gbk(texts::kConfirmHead) + std::to_string(changing) + Gbk(texts::kConfirmTail);
}

} // namespace dalmiro
