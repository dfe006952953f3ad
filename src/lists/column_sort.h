#pragma once
// A list sorted by a clicked column header (`SortListByColumn`): the column's texts read as
// numbers give the row order (lists/sort_order.h), and the rows move whole into it, every cell
// and cell colour with its row, in one reorder of the list.
#include "app/context.h"
#include "lists/sort_order.h"

namespace dalmiro {

// Puts the rows of the list in the order of the column; a column the list does not have changes
// nothing.
void SortListByColumn(Ui& ui, ControlId list, int column, SortDirection direction);

// A header click on the list: refused in one line while a run writes the list (it writes its
// figures into rows it has found, which a sort would move under it), else SortListByColumn.
void SortClickedColumn(AppContext& ctx, ControlId list, int column, SortDirection direction);

} // namespace dalmiro
