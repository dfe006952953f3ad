#pragma once
#include "app/context.h"

namespace dalmiro {

// "更新出价": asks for the new bid of the selected keyword row (the row the merchant clicked
// last when several are selected; the question names its keyword, prefilled with its current bid
// in yuan), sends it in fen, and on success shows it in the row and confirms with a balloon tip.
// A bid outside the platform's range (app/bid_range.h) is refused in one line naming the range;
// a bid more than three times the current one and at least 1 元 is sent only after "是" to one
// question naming both. Without a row, a keyword id, a campaign or a promoted item chosen,
// nothing is sent and the user is told what to select; without a page token nothing is sent and
// the user is asked to sign in; an id or token that must not go into the body
// (client/request_values.h) is told in one line, nothing sent. A refused or failed update
// leaves the row unchanged and says so in one line; only clear signs of failure count as failed
// (client/bid_update.h). The update is a run (app/runs.h): chosen again while its request is
// under way, it says so in one line; when its window is closed meanwhile, nothing more is shown.
void UpdateSelectedBid(AppContext& ctx);

} // namespace dalmiro
