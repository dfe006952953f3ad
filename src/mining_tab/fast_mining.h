#pragma once
// "极速": the quick alternative to "自动淘词". The seed's search-suggest completions serve only as
// queries: for each, the back office's insight tool gives related words with their figures, and
// every word not listed yet becomes a result row with those figures (mining_tab/fast_row.h). A
// second pass then asks the tool about the words fast mining has written, from the first one on,
// up to the result list's row count at the end of the first pass; the words it adds are not asked
// about in turn, so the command goes two levels deep.
//
// The result list is not emptied first: new rows go after what it holds. Fast rows are numbered
// from 0 by a counter that goes on across runs and across "清空数据"; column 9 takes the title
// "竞争数" until "获取数据" writes its traffic value there. Each request is followed by a pause of
// one millisecond.
//
// The run goes under the run model (app/runs.h): other mining commands, "清空数据" and an import
// are refused while it goes; events run between its requests. It ends with "取词完毕" (or the
// sign-in line, mining_tab/mining_outcome.h); closing the window ends it at its next step, quietly.
#include "app/context.h"

namespace dalmiro {

void MineFast(AppContext& ctx);

} // namespace dalmiro
