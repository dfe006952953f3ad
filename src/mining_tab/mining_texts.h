#pragma once
// The fixed texts of the tab "淘词分析", each written once. Texts are UTF-8 literals; they go
// through Gbk() where they enter the program's text.
#include <string_view>

namespace dalmiro::mining_texts {

// "自动淘词": the completion, captioned kAutoMiningCaption; a level-two run names the right click
// that leads to "获取数据".
inline constexpr std::string_view kAutoMiningCaption = "温馨提示";
inline constexpr std::string_view kAutoMiningDone = "淘词完毕，接下来可以获取数据了";
inline constexpr std::string_view kLevelTwoMiningDone = "淘词完毕，接下来可以点击右键获取数据了";

// "自动淘词" in "模式二(长尾词)" with no depth chosen.
inline constexpr std::string_view kChooseDepth = "请先选择长尾词的级别：“一级”或“二级”。";

// "极速": the completion, and the title column 9 of the result list takes for its figure (until
// "获取数据" writes the traffic value there under the layout's title).
inline constexpr std::string_view kFastMiningDone = "取词完毕";
inline constexpr std::string_view kCompetitionTitle = "竞争数";

// A run that added nothing because the public search-suggest service gave no answer.
inline constexpr std::string_view kSuggestUnreachable = "无法从淘宝搜索下拉提示取词，请稍后再试。";

// "去除包含关键词" with an empty keyword box.
inline constexpr std::string_view kEnterWordToRemove =
    "请先在“关键词”框中输入要去除的词：列表中包含它的关键词将被去除。";

// "去除包含关键词" that would delete more than half of the result list asks first, with the row
// count and then the rows to delete: "将删除 378 行中的 378 行，确定吗？".
inline constexpr std::string_view kRemovalAskBefore = "将删除 ";
inline constexpr std::string_view kRemovalAskOf = " 行中的 ";
inline constexpr std::string_view kRemovalAskAfter = " 行，确定吗？";

// "复制关键词".
inline constexpr std::string_view kCopied = "复制成功";
inline constexpr std::string_view kPickRowToCopy = "请先在列表中选择要复制的关键词。";

// "获取数据": the grade suffixes of the two multiples, from the lowest step of their ladders up,
// written directly after the figure ("12.5| 很好").
inline constexpr std::string_view kGradeSuffixes[] = {"| 很差", "| 一般", "| 很好", "| 高级词",
                                                      "| 神祠"};
// "获取数据": a run whose search-page requests all failed, so that no row has its item count.
inline constexpr std::string_view kSearchPageUnreachable =
    "无法打开淘宝搜索页，宝贝数量未能获取，请稍后再试。";

// menu "数据走势" without a selected row.
inline constexpr std::string_view kPickKeywordForTrend = "请先在列表中选择要查看数据走势的关键词。";

} // namespace dalmiro::mining_texts
