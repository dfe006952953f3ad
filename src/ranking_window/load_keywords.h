#pragma once
#include "app/context.h"

namespace dalmiro {

// Run when AnalysisWindow is created: shows the window, and appends one ranking row per keyword of
// the chosen ad group (number, keyword, bid in yuan, keyword id), moving the keyword progress bar
// of the tab "直通车分析" from 0 to the number of keywords. The load is the run "获取关键词"
// (app/runs.h): closing the window ends it at its next row, and a load already going refuses it
// in one line. Without a choice the user is told what to pick; not signed in or no reply, the user
// is told so once; either way the window stays empty.
void LoadKeywordRows(AppContext& ctx);

} // namespace dalmiro
