#pragma once
#include "app/context.h"

namespace dalmiro {

// "更新出价": asks for the new bid of the selected keyword row (prefilled with its current bid
// in yuan), sends it in fen, and on success shows it in the row and confirms with a balloon tip.
// Without a row, a keyword id, a campaign or a promoted item chosen, nothing is sent and the user
// is told what to select; without a page token nothing is sent and the user is asked to sign in.
// A refused or failed update leaves the row unchanged and says so in one line; only clear signs
// of failure count as failed (client/bid_update.h). The update is a run (app/runs.h): chosen
// again while its request is under way, it says so in one line; when its window is closed
// meanwhile, nothing more is shown.
void UpdateSelectedBid(AppContext& ctx);

} // namespace dalmiro
