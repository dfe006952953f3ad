/*
 * Reads the chosen item's id and checks that a ranking row still shows a given keyword.
 */
#include "ranking_window/ranked_rows.h"

#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"

namespace dalmiro {

Text ChosenItemId(AppContext& ctx) {
    const int index = ctx.ui.ComboSelectedIndex(main_window::kItemCombo);
    // Combo index 0 reads entry 1 of promotedItemIds; -1, meaning no choice, gives an empty text.
    return index < 0 ? Text() : ctx.state.platform.promotedItemIds.At(index + 1);
}

bool RowHoldsKeyword(Ui& ui, int row, const Text& keyword) {
    return row >= 0 && row < ui.ListRowCount(ranking_window::kRankList) &&
           ui.ListCellText(ranking_window::kRankList, row,
                           ranking_window::rank_columns::kKeyword) == keyword;
}

} // namespace dalmiro
