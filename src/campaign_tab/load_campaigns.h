#pragma once
#include "app/context.h"

namespace dalmiro {

// "获取推广计划": empties the campaign combo box, then inserts the back office's campaigns in
// reply order and writes their ids into the campaign table from entry 1 upward (entries above
// keep their values). Not signed in or no reply: the user is told in one line.
void ReloadCampaigns(AppContext& ctx);

} // namespace dalmiro
