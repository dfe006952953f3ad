#pragma once
#include "app/context.h"

namespace dalmiro {

// "获取推广计划": empties the campaign combo box, then inserts the back office's campaigns in
// reply order and writes their ids into the campaign table from entry 1 upward (entries above
// keep their values). Not signed in, no reply or refused: the user is told in one line. The load
// is a run (app/runs.h): pressed again while it goes, it says so in one line; closing MainWindow
// ends it at its next item.
void ReloadCampaigns(AppContext& ctx);

} // namespace dalmiro
