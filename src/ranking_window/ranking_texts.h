#pragma once
// The fixed texts of the ranking window's commands, each written once. Texts are UTF-8 literals;
// they go through Gbk() where they enter the program's text.
#include <string_view>

namespace dalmiro::ranking_texts {

// Bids are shown in yuan with this unit after the number.
inline constexpr std::string_view kYuan = "元";

// "更新出价".
inline constexpr std::string_view kPickKeywordRow = "请先在列表中选择要更新出价的关键词。";
inline constexpr std::string_view kRowWithoutKeywordId =
    "所选行没有关键词ID，请先用“获取关键词”载入关键词。";
inline constexpr std::string_view kBidPrompt = "新的出价（元）：";
inline constexpr std::string_view kBidCaption = "更新出价";
inline constexpr std::string_view kBidInvalid = "出价须为大于0的金额（元），例如 0.35。";
inline constexpr std::string_view kBidUpdated = "已更新出价";
inline constexpr std::string_view kBidFailed = "出价更新失败，出价未改变。";

} // namespace dalmiro::ranking_texts
