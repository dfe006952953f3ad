#pragma once
// The fixed texts of the ranking window's commands, each written once. Texts are UTF-8 literals;
// they go through Gbk() where they enter the program's text.
#include "app/bid_range.h"

#include <cstddef>
#include <string_view>

namespace dalmiro::ranking_texts {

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

// "批量出价" and "撤销批量出价": the lines before anything is sent, and the closing message,
// captioned kBatchBidCaption. Keywords are named joined by kNameSeparator, at most
// kMostNamedKeywords of them, then kMoreNamesHead + the count of the others + kMoreNamesTail.
inline constexpr std::string_view kPickBatchRows = "请先在列表中选择要批量出价的关键词（可多选）。";
inline constexpr std::string_view kBatchBidCaption = "批量出价";
inline constexpr std::string_view kUndoCaption = "撤销批量出价";
inline constexpr std::string_view kNameSeparator = "、";
inline constexpr std::size_t kMostNamedKeywords = 20;
inline constexpr std::string_view kMoreNamesHead = " 等 ";
inline constexpr std::string_view kMoreNamesTail = " 个";
inline constexpr std::string_view kLineEnd = "。";
inline constexpr std::string_view kNewLine = "\r\n";
// "已更新 12 个关键词的出价。"
inline constexpr std::string_view kUpdatedHead = "已更新 ";
inline constexpr std::string_view kUpdatedTail = " 个关键词的出价。";
// Keywords whose request failed, or whose bid the reloaded list does not show as sent.
inline constexpr std::string_view kNotUpdated = "未更新：";
// Keywords not sent because the run was stopped first.
inline constexpr std::string_view kNotSent = "已停止，未发送：";
// The list could not be loaded again: the counts are those of the requests taken.
inline constexpr std::string_view kNotReloaded = "列表未能重新载入，以上按请求结果统计。";
// The undo: nothing to take back, the question, and the closing message.
inline constexpr std::string_view kNothingToUndo = "没有可撤销的批量出价。";
inline constexpr std::string_view kUndoQuestionHead = "恢复 ";
inline constexpr std::string_view kUndoQuestionTail = " 个关键词在上次批量出价前的出价？";
inline constexpr std::string_view kChangedSince = "之后又改过出价、保持不变：";
inline constexpr std::string_view kNothingToRestore =
    "上次批量出价的关键词之后都改过出价，没有要恢复的。";
inline constexpr std::string_view kRestoredHead = "已恢复 ";
inline constexpr std::string_view kRestoredTail = " 个关键词的出价。";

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
