#pragma once
#include "app/context.h"

namespace dalmiro {

// "获取推广宝贝": with a campaign chosen, empties the promoted-item combo box, then inserts the
// chosen campaign's promoted items in reply order and writes their ad-group ids, item ids and
// image paths into the item tables from entry 1 upward (entries above keep their values).
// Without a campaign, tells the user to pick one and sends nothing; not signed in, no reply or
// refused, tells so in one line. A run like the campaign load (see ReloadCampaigns).
void ReloadPromotedItems(AppContext& ctx);

} // namespace dalmiro
