#pragma once
// The ranking list's rows in the keyword history: recorded as "开始查询" and "重查排名" finish
// them, and the trend of the selected keyword (menu "排名走势").
#include "app/context.h"
#include "app/history_records.h"

#include <optional>
#include <string_view>
#include <vector>

namespace dalmiro {

// The promoted item chosen now as the history names it: the item combo box's text.
Text ChosenItemText(Ui& ui);

// Records the row of `keyword` as the list shows it now: `figures` are the texts of the recorded
// columns in the history's order (app/keyword_history.cpp), with the campaign and item chosen
// now. `source` is the menu caption of the command that wrote it, in GBK (a run converts it
// once, not for every row). A fault goes to `fault` when given, untold (RecordHistoryRow).
void RecordRankRow(AppContext& ctx, const Text& source, const Text& keyword,
                   std::vector<Text> figures, std::optional<HistoryFault>* fault = nullptr);

// menu "排名走势": the trend window of the selected row's keyword.
void OnRankTrendMenu(AppContext& ctx, const EventArgs& args);

} // namespace dalmiro
