#pragma once
#include "app/context.h"
#include "net/call_result.h"

#include <map>
#include <string_view>

namespace dalmiro {

// Run when AnalysisWindow is created: shows the window, and appends one ranking row per keyword of
// the chosen ad group (number, keyword, bid in yuan, keyword id), moving the keyword progress bar
// of the tab "直通车分析" from 0 to the number of keywords. The load is the run "获取关键词"
// (app/runs.h): closing the window ends it at its next row, and a load already going refuses it
// in one line. Without a choice the user is told what to pick; not signed in or no reply, the user
// is told so once; either way the window stays empty.
void LoadKeywordRows(AppContext& ctx);

// Loads the ad group's keywords from the back office again and writes each one's bid into the
// "当前出价" cell of every ranking row that holds its keyword id, leaving the other columns (the
// analysis, the grades and their colours) as they are. The bids by keyword id, in fen; nothing
// is written when the load fails.
CallResult<std::map<Text, long long>> ReloadListedBids(AppContext& ctx, std::string_view campaignId,
                                                       std::string_view adGroupId);

} // namespace dalmiro
