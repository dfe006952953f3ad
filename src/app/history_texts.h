#pragma once
// The keyword history's fixed texts: the one line that says history is off, the trend window's
// texts and the names of the commands whose rows are recorded. UTF-8 literals.
#include <string_view>

namespace dalmiro::history_texts {

// Told once, when the history file first fails; the program goes on without history.
inline constexpr std::string_view kDamaged = "历史记录文件已损坏，本次运行不再记录历史。";
inline constexpr std::string_view kLocked = "历史记录文件被其他程序占用，本次运行不再记录历史。";
inline constexpr std::string_view kUnusable = "历史记录文件无法打开或写入，本次运行不再记录历史。";
inline constexpr std::string_view kNewer = "历史记录文件来自更新版本的程序，本次运行不再记录历史。";
// A trend asked for while history is off.
inline constexpr std::string_view kHistoryOff = "历史记录不可用。";

// The trend window: its title before the keyword, and the line for a keyword never recorded.
inline constexpr std::string_view kRankTrendTitle = "排名走势 - ";
inline constexpr std::string_view kDataTrendTitle = "数据走势 - ";
inline constexpr std::string_view kNeverRecorded = "这个关键词还没有历史记录。";

// The table's own columns before the figures, and the axes.
inline constexpr std::string_view kTimeColumn = "时间";
inline constexpr std::string_view kSourceColumn = "来源";
inline constexpr std::string_view kCampaignColumn = "推广计划";
inline constexpr std::string_view kItemColumn = "推广宝贝";
inline constexpr std::string_view kRankAxis = "排名";
inline constexpr std::string_view kPriceAxis = "出价（元）";
inline constexpr std::string_view kImpressionsAxis = "展现数";
inline constexpr std::string_view kRateAxis = "比率（%）";
// The marks of the bid changes on the ranking trend's bid line, and a change's bid in the table
// ("0.35元 → 1.2元"; the new bid alone when the one before was not shown).
inline constexpr std::string_view kBidChangeSeries = "调价";
inline constexpr std::string_view kBidChangeArrow = " → ";

} // namespace dalmiro::history_texts
