#pragma once
// The fixed texts of the ranking window's commands, each written once. Texts are UTF-8 literals;
// they go through Gbk() where they enter the program's text.
#include "app/bid_range.h"

#include <string_view>

namespace dalmiro::ranking_texts {

// Bids are shown in yuan with this unit after the number.
inline constexpr std::string_view kYuan = "元";

// "更新出价". The question names the keyword between 「」 and the range of app/bid_range.h.
inline constexpr std::string_view kPickKeywordRow = "请先在列表中选择要更新出价的关键词。";
inline constexpr std::string_view kRowWithoutKeywordId =
    "所选行没有关键词ID，请先用“获取关键词”载入关键词。";
inline constexpr std::string_view kKeywordOpen = "「";
inline constexpr std::string_view kBidPromptTail = "」的新出价（元，0.05～99.99）：";
inline constexpr std::string_view kBidCaption = "更新出价";
inline constexpr std::string_view kBidOutOfRange = "出价须在 0.05元 至 99.99元 之间，例如 0.35。";
static_assert(kLowestBidFen == 5 && kHighestBidFen == 9999,
              "the bid question and kBidOutOfRange name the range");
inline constexpr std::string_view kBidUpdated = "已更新出价";
inline constexpr std::string_view kBidFailed = "出价更新失败，出价未改变。";
// Asked before a bid more than three times the current one: "确定把「连衣裙」的出价从 0.35元
// 改为 35元？", or without the current bid when the row shows none.
inline constexpr std::string_view kBidJumpHead = "确定把「";
inline constexpr std::string_view kBidJumpFrom = "」的出价从 ";
inline constexpr std::string_view kBidJumpTo = " 改为 ";
inline constexpr std::string_view kBidJumpWithoutCurrent = "」的出价改为 ";
inline constexpr std::string_view kBidJumpEnd = "？";

// "开始查询": the end of a run that went through every row, captioned kAnalysisDoneCaption.
inline constexpr std::string_view kAnalysisDone = "查询完毕，没有数据的即排名100名以后！";
inline constexpr std::string_view kAnalysisDoneCaption = "友情提示";

// "重查排名": the rank column's text when the item is not among the ads, and the confirmation.
inline constexpr std::string_view kNotRanked = "\\";
inline constexpr std::string_view kRankRechecked = "排名已重查...";
inline constexpr std::string_view kPickKeywordToRecheck = "请先在列表中选择要重查排名的关键词。";

// "复制关键词" and the double click on the list.
inline constexpr std::string_view kKeywordCopied = "复制关键词成功";
inline constexpr std::string_view kPickKeywordToCopy = "请先在列表中选择要复制的关键词。";

// "使用说明": the help box, its lines joined by CR LF. Its lowest limit (0.5) and its words are
// those the merchants have always read, though the grading uses 0.1 and "很差"/"很好".
inline constexpr std::string_view kHelpCaption = "软件数据说明";
inline constexpr std::string_view kHelpLines[] = {
    "1、展现数、点击率、转化率均为过去7天平均数值",
    "2、增量、增长率表示关键词的变化趋势",
    "3、差词：倍数小于0.5",
    "4、一般：倍数小于1",
    "5、好词：倍数小于5",
    "6、高级词：倍数小于10",
    "7、神祠：倍数大于10",
};

// menu "排名走势" without a selected row.
inline constexpr std::string_view kPickKeywordForTrend = "请先在列表中选择要查看排名走势的关键词。";

} // namespace dalmiro::ranking_texts
