#pragma once
// The fixed texts of the batch-bid dialog ("批量出价"), each written once: both Ui
// implementations and the preview rows take them from here. UTF-8 literals; they go through
// Gbk() where they enter the program's text.
#include "app/bid_range.h"

#include <string_view>

namespace dalmiro::batch_bid_texts {

inline constexpr std::string_view kCaption = "批量出价";

// The four ways of the rule, in the order the dialog offers them (app/batch_bid_rule.h's BidWay).
inline constexpr std::string_view kWaySetTo = "统一设为";
inline constexpr std::string_view kWayByYuan = "按金额加减";
inline constexpr std::string_view kWayByPercent = "按比例加减";
inline constexpr std::string_view kWayByGrade = "按类型调整";
// After the amount and percentage fields.
inline constexpr std::string_view kYuanUnit = " 元";
inline constexpr std::string_view kPercentUnit = " %";
// Under the ways: how a change is signed, and what the grade rule does with rows without grade.
inline constexpr std::string_view kSignHint = "正数加价，负数降价。";
inline constexpr std::string_view kGradeHint = "按“类型”列调整；没有类型的关键词不变。";

inline constexpr std::string_view kLowest = "最低出价";
inline constexpr std::string_view kHighest = "最高出价";
inline constexpr std::string_view kBoundsHint = "新出价四舍五入到分，并保持在最低与最高出价之间。";
inline constexpr std::string_view kBoundsReversed = "最低出价不能高于最高出价。";
static_assert(kLowestBidFen == 5 && kHighestBidFen == 9999,
              "the dialog's bound fields are limited to 0.05-99.99 元");

// The preview table's columns.
inline constexpr std::string_view kColumnKeyword = "关键词";
inline constexpr std::string_view kColumnCurrent = "当前出价";
inline constexpr std::string_view kColumnNew = "新出价";
inline constexpr std::string_view kColumnChange = "变化";

// The change column of a row that is not sent, by why.
inline constexpr std::string_view kSame = "不变";
inline constexpr std::string_view kNoCurrentBid = "无当前出价，不变";
inline constexpr std::string_view kNoGrade = "无类型，不变";
inline constexpr std::string_view kNoKeywordId = "无关键词ID，不变";
// Bids read "0.35元" (app/bid_range.h); a bid not known reads kNoBid.
inline constexpr std::string_view kNoBid = "—";

// The confirming button: "更新 12 个关键词的出价"; with nothing to change, kNothingToUpdate and
// disabled.
inline constexpr std::string_view kConfirmHead = "更新 ";
inline constexpr std::string_view kConfirmTail = " 个关键词的出价";
inline constexpr std::string_view kNothingToUpdate = "没有要更新的出价";
inline constexpr std::string_view kCancel = "取消";

} // namespace dalmiro::batch_bid_texts
