#pragma once
#include "app/context.h"

namespace dalmiro {

// "获取关键词": with a campaign and a promoted item chosen, writes the run log, shows the
// item's picture and opens the ranking window, whose creation loads the keywords; an already
// open ranking window is closed and created anew, so its rows are loaded once more, not doubled.
// Without a choice the user is told what to pick and nothing is sent. While a run fills the
// ranking list (the keyword load of an earlier press, "开始查询", "重查排名") the command says so
// in one line and leaves the window as it is.
void OpenRankingWindow(AppContext& ctx);

} // namespace dalmiro
