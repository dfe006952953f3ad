#pragma once
// What the ranking window's look-ups share: the item they look for, and the check that a row
// still holds the keyword a command read from it before events ran.
#include "app/context.h"

namespace dalmiro {

// The public id of the promoted item chosen now in the item combo box (main_window::kItemCombo) on
// the tab "直通车分析"; empty when none is chosen.
Text ChosenItemId(AppContext& ctx);

// Whether the ranking list's row still holds this keyword (false for a row the list no longer
// has, and for every row of a closed window).
bool RowHoldsKeyword(Ui& ui, int row, const Text& keyword);

} // namespace dalmiro
