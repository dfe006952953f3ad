#pragma once
#include "app/context.h"

namespace dalmiro {

// "重查排名": looks the selected row's keyword up again and writes the chosen item's ad position
// into its rank column: the last position where the item shows, "\" when the look-up lists ads
// but not the item, nothing new when it lists no ads at all. Confirmed with a balloon tip. No
// other column, colour or grade changes.
//
// With no row selected, or no promoted item chosen, nothing is sent and one line says what to
// select. A look-up the back office refused, or that got no answer, is said in one line (the
// sign-in line for want of a session) and changes nothing. The position goes into the row that
// holds the keyword asked about, whichever row is selected by then. It is the run "重查排名"
// (app/runs.h): refused while another run writes the ranking list; closing the window ends it.
void RecheckSelectedRank(AppContext& ctx);

} // namespace dalmiro
