#pragma once
// The fixed texts of the watch dialog ("定时查询"), each written once. UTF-8 literals; they go
// through Gbk() or the interface's own conversion where they are shown.
#include <string_view>

namespace dalmiro::watch_dialog_texts {

inline constexpr std::string_view kCaption = "定时查询";
inline constexpr std::string_view kInterval = "每隔";
inline constexpr std::string_view kMinutes = " 分钟查询一次";
inline constexpr std::string_view kRuleTitle = "以下情况提醒（与上一次查询相比）";
inline constexpr std::string_view kFallBy = "排名下降至少";
inline constexpr std::string_view kPlaces = " 名";
inline constexpr std::string_view kOff = "不提醒";
inline constexpr std::string_view kLeavesAds = "跌出广告位";
inline constexpr std::string_view kWorseThan = "排名差于第";
inline constexpr std::string_view kWorseThanEmpty = "留空不提醒";
inline constexpr std::string_view kHint =
    "立即查询一次，之后按间隔重复；只查询排名和数据，不会改动出价。关闭本窗口或选“停止定时”结束。";
inline constexpr std::string_view kConfirm = "开始定时";
inline constexpr std::string_view kCancel = "取消";

// The highest place the rule's fields take: the look-up lists no more ads than this.
inline constexpr int kMostPlace = 200;

} // namespace dalmiro::watch_dialog_texts
