/*
 * Empties the three mining lists and the listed index together, and rebuilds the index from the
 * keyword column when its size disagrees with the row count.
 */
#include "mining_tab/mining_lists.h"

#include "app/main_window_controls.h"

namespace dalmiro {

namespace mw = main_window;

void EmptyMiningLists(AppContext& ctx) {
    ctx.ui.ListClear(mw::kFirstWorkList);
    ctx.ui.ListClear(mw::kMiningList);
    ctx.ui.ListClear(mw::kSecondWorkList);
    ctx.state.mining.listed.Clear();
}

void CheckListedIndex(AppContext& ctx) {
    KeywordIndex& listed = ctx.state.mining.listed;
    const int rows = ctx.ui.ListRowCount(mw::kMiningList);
    // A negative row count is taken as zero rows.
    if (listed.Size() != static_cast<std::size_t>(rows < 0 ? 0 : rows))
        listed.Reset(ctx.ui.ListColumnTexts(mw::kMiningList, mw::mining_columns::kKeyword));
}

} // namespace dalmiro
