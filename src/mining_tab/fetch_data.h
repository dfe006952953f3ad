#pragma once
// "获取数据": the market data and item count of every keyword in the result list.
#include "app/context.h"

namespace dalmiro {

// Walks the result list from the top, the row count read once when the run starts. For each
// keyword it asks the back office for the market analysis of the report period and the public
// search page for the item count, writes columns "展现数" … "流量价值" of the row with the figures
// of mining_tab/keyword_figures.h (the last column titled "流量价值" again when "极速" had titled
// it "竞争数"), colours the row's filled cells from "关键词" on (odd columns
// green, even ones light blue), sounds the alert for a platform multiple graded "| 神祠",
// advances the fetch progress bar and pauses for the delay of "时延：" (milliseconds, read
// afresh for every row, as is the profit of "产品利润：") before the next keyword.
//
// "停止获取数据  " (or "停止查询") ends the run once the current keyword's row is written: that row
// does not advance the progress bar. A stop chosen during a pause lets the pause run its course
// and the next keyword's row be written, then the run ends without a further pause. Closing
// MainWindow ends it at its next step, without another request, a pause included. A stop chosen
// before the run started does not reach it; a second start while it goes, or a start while
// another run writes the result list, is refused in one line.
//
// Not signed in (no page token, or the back office refuses the session) ends the run at once with
// the sign-in line. A row whose reply could not be had shows its figures as missing and the run
// goes on; when a whole run got no market data (or no item count) because the back office (or the
// search page) could not be reached or refused, one line says so at its end.
void FetchKeywordData(AppContext& ctx);

} // namespace dalmiro
