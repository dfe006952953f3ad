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

} // namespace dalmiro::watch_texts
