#pragma once
// "导入关键词": loads the result list from a keyword text file instead of mining it
// (lists/keyword_import.h): the file's keywords become the rows, numbered 1, 2, 3 …, in place of
// what the list held. The work lists and the mining counters stay.
//
// Nothing changes when the dialog is cancelled, when the file cannot be read or holds no keyword
// (one line naming it), or while a run writes the result list (one line naming the run).
#include "app/context.h"

namespace dalmiro {

void ImportMinedKeywords(AppContext& ctx);

} // namespace dalmiro
