#pragma once
// The fixed texts of the ranking window's watch ("定时查询"), each written once. Texts are UTF-8
// literals; they go through Gbk() where they enter the program's text.
#include <string_view>

namespace dalmiro::watch_texts {

// An alert line: "连衣裙：第 3 名 → 第 12 名", or "连衣裙：第 3 名 → 不在广告位" for a keyword
// that left the ads.
inline constexpr std::string_view kKeywordEnd = "：";
inline constexpr std::string_view kPlaceHead = "第 ";
inline constexpr std::string_view kPlaceTail = " 名";
inline constexpr std::string_view kArrow = " → ";
inline constexpr std::string_view kNotAmongAds = "不在广告位";

// The title of the desktop notification that carries a run's alert lines.
inline constexpr std::string_view kAlertTitle = "定时查询：关键词排名下降";
// The title of the notification that says why a watch stopped by itself.
inline constexpr std::string_view kStoppedTitle = "定时查询已停止";

// The status line under the list: "定时查询：第 3 次查询进行中（每 30 分钟）",
// "定时查询：已查询 3 次，下次查询 14:30", with "。上次查询：<why>" after a run that met trouble.
inline constexpr std::string_view kStatusHead = "定时查询：";
inline constexpr std::string_view kRunningHead = "第 ";
inline constexpr std::string_view kRunningMiddle = " 次查询进行中（每 ";
inline constexpr std::string_view kRunningTail = " 分钟）";
inline constexpr std::string_view kWaitingHead = "已查询 ";
inline constexpr std::string_view kWaitingMiddle = " 次，下次查询 ";
inline constexpr std::string_view kTroubleHead = "。上次查询：";
inline constexpr std::string_view kStopping = "定时查询：正在停止…";
// "定时查询已停止：共查询 3 次。", or with why it stopped by itself after the colon.
inline constexpr std::string_view kStoppedHead = "定时查询已停止：";
inline constexpr std::string_view kStoppedCountHead = "共查询 ";
inline constexpr std::string_view kStoppedCountTail = " 次。";

// Why a run was not made or a watch did not start or went on.
inline constexpr std::string_view kNoKeywords = "列表中没有关键词，无法定时查询。";
inline constexpr std::string_view kNoKeywordsLeft = "列表中没有关键词了。";
inline constexpr std::string_view kNoWatch = "定时查询没有开启。";

} // namespace dalmiro::watch_texts
