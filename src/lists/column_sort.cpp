/*
 * Sorts a list's rows by one column's texts, unless a run is writing into that list.
 */
#include "lists/column_sort.h"

#include "app/run_start.h"

#include <vector>

namespace dalmiro {

void SortListByColumn(Ui& ui, ControlId list, int column, SortDirection direction) {
    // A column outside the list returns before anything is read, leaving the rows as they are.
    if (column < 0 || column >= ui.ListColumnCount(list))
        return;
    const std::vector<Text> keys = ui.ListColumnTexts(list, column);
    ui.ListReorderRows(list, ColumnSortOrder(keys, direction));
}

void SortClickedColumn(AppContext& ctx, ControlId list, int column, SortDirection direction) {
    // While a run writes this list, TellBusy is told about it and the rows stay put.
    if (const auto writer = ctx.state.runs.WriterOf(list)) {
        TellBusy(ctx, *writer);
        return;
    }
    SortListByColumn(ctx.ui, list, column, direction);
}

} // namespace dalmiro
