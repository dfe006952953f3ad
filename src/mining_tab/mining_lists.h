#pragma once
// The three lists the mining commands work on, and the index kept beside the result list: the
// result list `超级列表框2` (kMiningList) and the two hidden work lists of "自动淘词".
#include "app/context.h"

namespace dalmiro {

// Empties the two work lists and the result list, and the index with them. Column titles and the
// counters of fast mining stay.
void EmptyMiningLists(AppContext& ctx);

// Makes the index hold exactly the result list's keywords, reading the list again only when the
// two disagree in size (a change the mining commands did not make).
void CheckListedIndex(AppContext& ctx);

} // namespace dalmiro
