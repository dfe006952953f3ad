#pragma once
// The batch bid's rule and its preview: which new bid each selected keyword row gets. Pure: no
// Ui, no HTTP, no clock. The dialog shows the preview as the merchant edits the rule, and the
// command sends exactly the rows the preview marks as changing, so what is shown is what goes out.
//
// Every new bid is whole fen, rounded half away from zero, and kept within the rule's lowest and
// highest bid, which are themselves kept within the platform's range (app/bid_range.h). A row is
// left as it is, and not sent, when:
// - it has no keyword id (an imported keyword the back office cannot be told about);
// - it shows no current bid: the change could not be shown before it is made, nor taken back
//   afterwards, so no way (not even "统一设为") changes it;
// - the rule goes by grade and the row shows no grade the rule knows;
// - its new bid equals its current bid.
// With the lowest bid above the highest no row changes.
#include "app/bid_range.h"
#include "util/text.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

// The four ways of the rule, in the order the dialog offers them.
enum class BidWay {
    SetTo,     // every bid becomes the amount
    ByYuan,    // every bid moves by the amount (negative lowers)
    ByPercent, // every bid moves by the percentage (negative lowers)
    ByGrade,   // every bid moves by the percentage of the row's grade
};

// The grades a rule by grade names, in the order the dialog shows them (app/grade_words.h).
inline constexpr std::size_t kRuleGradeCount = 5;
extern const std::array<std::string_view, kRuleGradeCount> kRuleGrades; // UTF-8

// Percentages are kept in hundredths of a percent, so that 12.5 % is exact: 1250.
inline constexpr long long kPercentScale = 100;
// The largest raise by percentage the rule takes (+1000 %); a lowering stops at -100 %.
inline constexpr long long kMostPercentHundredths = 1000 * kPercentScale;

struct BidRule {
    BidWay way = BidWay::ByPercent;
    // SetTo: the new bid; ByYuan: the change. In fen.
    long long amountFen = 0;
    // ByPercent: the change, in hundredths of a percent.
    long long percentHundredths = 0;
    // ByGrade: the change of each grade of kRuleGrades, in hundredths of a percent; 0 leaves it.
    std::array<long long, kRuleGradeCount> gradeHundredths{};
    long long lowestFen = kLowestBidFen;
    long long highestFen = kHighestBidFen;

    friend bool operator==(const BidRule&, const BidRule&) = default;
};

// A selected ranking row as the rule reads it.
struct BidRuleRow {
    Text keyword;                        // GBK
    Text keywordId;                      // empty: none
    std::optional<long long> currentFen; // none: the row shows no bid
    Text grade;                          // GBK, the "类型" cell; empty: none

    friend bool operator==(const BidRuleRow&, const BidRuleRow&) = default;
};

// What the rule does with a row.
enum class BidRowOutcome { Changes, Same, NoKeywordId, NoCurrentBid, NoGrade };

struct BidPreviewRow {
    Text keyword;
    Text keywordId;
    std::optional<long long> currentFen;
    // The bid the rule gives (within the bounds); none where it gives none.
    std::optional<long long> newFen;
    BidRowOutcome outcome = BidRowOutcome::Same;

    bool Changes() const { return outcome == BidRowOutcome::Changes; }
    friend bool operator==(const BidPreviewRow&, const BidPreviewRow&) = default;
};

struct BidPreview {
    std::vector<BidPreviewRow> rows; // one per row given, in order
    // The lowest bid is above the highest: nothing changes.
    bool boundsReversed = false;

    // How many rows change (and are sent).
    int Changing() const;
};

// The bounds the rule keeps its bids in: its own, each moved into the platform's range.
long long LowestOf(const BidRule& rule);
long long HighestOf(const BidRule& rule);

BidPreview PreviewBids(const BidRule& rule, std::span<const BidRuleRow> rows);

// A preview row's four cells (GBK): keyword, current bid, new bid, change ("+0.04元", or why the
// row stays as it is: "不变", "无类型，不变", ...). Bids read "0.35元"; a bid not known "—".
std::array<Text, 4> PreviewTexts(const BidPreviewRow& row);

// The confirming button's caption (GBK): "更新 12 个关键词的出价", or "没有要更新的出价".
Text ConfirmCaption(const BidPreview& preview);

} // namespace dalmiro
