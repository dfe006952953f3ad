#pragma once
#include "app/context.h"

namespace dalmiro {

// "更新出价": asks for the new bid of the selected keyword row (prefilled with its current bid
// in yuan), sends it in fen, and on success shows it in the row and confirms with a balloon tip.
// Without a row, a keyword id, a campaign or a promoted item chosen, nothing is sent and the user
// is told what to select; a refused or failed update leaves the row unchanged and says so.
void UpdateSelectedBid(AppContext& ctx);

} // namespace dalmiro
