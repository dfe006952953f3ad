#pragma once
// Buttons "省份处理" and "城市处理": the counts of the text pasted into `编辑框3`, appended to the
// region list as rows (序号, 城市, 热度). Both read the box once, append below the rows already in
// the list (they never clear it) and let events run between batches of rows, so that the window
// stays alive on a large paste. They are one run each and write the same list: a click on either
// while a count goes is refused in one line.
#include "app/context.h"

namespace dalmiro {

// "省份处理": one row per province name, numbered 1 to 32 in list order, with how often the name
// occurs in the paste (letter case ignored). An empty box gives 32 rows of 0.
void RankProvinces(AppContext& ctx);

// "城市处理": the paste without its digits, one row per line not seen before (its line number, the
// line, how often it occurs in that text). Lines left empty by the digit removal give no row; an
// empty box adds nothing.
void RankCities(AppContext& ctx);

} // namespace dalmiro
