// The combo-box and list-view operations of the in-memory Ui, cell colours included.
#include "app/list_row_rules.h"
#include "support/memory_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dalmiro::test {
namespace {

// Whether `index` is a valid position in a container of `size` elements. The negative test comes
// before the cast to size_t, so -1 is rejected instead of wrapping to a huge value that could
// pass.
bool InRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

} // namespace

// The flag stays set for the life of this MemoryUi. RowOutside keeps counting out-of-range row
// writes but stops failing the test for them.
void MemoryUi::AllowRowsOutsideLists() {
    std::lock_guard lock(mutex_);
    rowsOutsideAllowed_ = true;
}

int MemoryUi::RowsOutsideWritten() const {
    std::lock_guard lock(mutex_);
    return rowsOutsideWritten_;
}

// For a list of 3 rows, row 3 or row -1 is outside. The counter rises and, unless allowed,
// ADD_FAILURE records a non-fatal failure, so the test runs on. Callers skip the write whenever
// this returns true. The caller must already hold mutex_.
bool MemoryUi::RowOutside(const Control& control, ControlId id, int row, const char* operation) {
    if (InRange(row, control.rows.size()))
        return false;
    ++rowsOutsideWritten_;
    if (!rowsOutsideAllowed_) {
        ADD_FAILURE() << operation << " wrote row " << row << " of \"" << id.name << "\" in "
                      << WindowName(id.window) << ", which has " << control.rows.size() << " rows";
    }
    return true;
}

// Counts the write as soon as the control is found, before the operation checks its row or column.
// WritesTo therefore counts attempts that changed nothing, such as a cell beyond a row's end.
// Called with the lock held.
MemoryUi::Control* MemoryUi::FindWritten(ControlId id) {
    Control* control = Find(id);
    if (control != nullptr)
        ++control->writes;
    return control;
}

// Find gives nullptr for a closed window, which is why a closed window reports 0 here.
int MemoryUi::WritesTo(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->writes : 0;
}

int MemoryUi::ComboSelectedIndex(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->selectedItem : -1;
}

void MemoryUi::SetComboSelectedIndex(ControlId id, int index) {
    std::lock_guard lock(mutex_);
    // An index outside the items, -1 included, leaves nothing selected rather than keeping the old
    // selection.
    if (Control* control = Find(id))
        control->selectedItem = InRange(index, control->items.size()) ? index : -1;
}

Text MemoryUi::ComboItemText(ControlId id, int index) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr && InRange(index, control->items.size()) ? control->items[index]
                                                                       : Text();
}

int MemoryUi::ComboItemCount(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? static_cast<int>(control->items.size()) : 0;
}

// The selection goes with the items, so ComboSelectedIndex gives -1 afterwards.
void MemoryUi::ComboClear(ControlId id) {
    std::lock_guard lock(mutex_);
    if (Control* control = FindWritten(id)) {
        control->items.clear();
        control->selectedItem = -1;
    }
}

void MemoryUi::ComboInsertItem(ControlId id, int index, const Text& text) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control == nullptr)
        return;
    // An index outside the items appends.
    const int count = static_cast<int>(control->items.size());
    // With 3 items, index 1 inserts before the second item; index 3, -1 or 9 all append at
    // position 3.
    const int at = index >= 0 && index <= count ? index : count;
    control->items.insert(control->items.begin() + at, text);
    // Keeps the same item selected. If item 2 was selected and text is inserted at 1, the
    // selection moves to 3; an insertion after it changes nothing. A selection of -1 stays -1
    // because `at` is never negative.
    if (control->selectedItem >= at)
        ++control->selectedItem;
}

// Gives the last-clicked row only while it is still selected; otherwise the lowest selected row.
// binary_search relies on selectedRows being ascending. With rows {2,5} selected and current row
// 7, the result is 2.
int MemoryUi::ListSelectedRow(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    if (control == nullptr || control->selectedRows.empty())
        return -1;
    if (std::ranges::binary_search(control->selectedRows, control->currentRow))
        return control->currentRow;
    return control->selectedRows.front();
}

std::vector<int> MemoryUi::ListSelectedRows(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->selectedRows : std::vector<int>();
}

// Replaces any multiple selection with this one row. A row outside the list, -1 included, leaves
// nothing selected.
void MemoryUi::SetListSelectedRow(ControlId id, int row) {
    std::lock_guard lock(mutex_);
    Control* control = Find(id);
    if (control == nullptr)
        return;
    control->selectedRows.clear();
    control->currentRow = -1;
    if (InRange(row, control->rows.size())) {
        control->selectedRows.push_back(row);
        control->currentRow = row;
    }
}

int MemoryUi::ListRowCount(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? static_cast<int>(control->rows.size()) : 0;
}

// Reads outside the list give an empty text and are not counted or reported, unlike writes.
Text MemoryUi::ListCellText(ControlId id, int row, int column) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    if (control == nullptr || !InRange(row, control->rows.size()) ||
        !InRange(column, control->rows[row].size()))
        return {};
    return control->rows[row][column];
}

// A row outside the list is reported through RowOutside. A column beyond the row's cells is
// ignored without failing the test.
void MemoryUi::SetListCellText(ControlId id, int row, int column, const Text& text) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control != nullptr && !RowOutside(*control, id, row, "SetListCellText") &&
        InRange(column, control->rows[row].size()))
        control->rows[row][column] = text;
}

int MemoryUi::ListAppendRow(ControlId id) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control == nullptr)
        return -1;
    // The new row gets one empty cell per column. The colour table grows by one row so it stays in
    // step with `rows`. The result is the new row's index, or -1 when the window is closed.
    control->rows.emplace_back(control->columns.size());
    control->colours.AppendRows(1);
    return static_cast<int>(control->rows.size()) - 1;
}

// The check runs under the lock, and the lock is released before ListDeleteRows takes mutex_
// itself; std::mutex is not recursive. Find is used rather than FindWritten, so the write is
// counted once, by ListDeleteRows, and a row outside the list is reported but not counted as a
// write.
void MemoryUi::ListDeleteRow(ControlId id, int row) {
    {
        std::lock_guard lock(mutex_);
        const Control* control = Find(id);
        if (control == nullptr || RowOutside(*control, id, row, "ListDeleteRow"))
            return;
    }
    ListDeleteRows(id, {row});
}

void MemoryUi::ListClear(ControlId id) {
    std::lock_guard lock(mutex_);
    if (Control* control = FindWritten(id)) {
        control->rows.clear();
        control->selectedRows.clear();
        control->currentRow = -1;
        // Resetting the colour table to zero rows keeps it in step with the emptied `rows`.
        control->colours.Reset(0);
    }
}

int MemoryUi::ListColumnCount(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? static_cast<int>(control->columns.size()) : 0;
}

Text MemoryUi::ListColumnTitle(ControlId id, int column) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr && InRange(column, control->columns.size())
               ? control->columns[column].title
               : Text();
}

// Column titles do not count towards WritesTo.
void MemoryUi::SetListColumnTitle(ControlId id, int column, const Text& title) {
    std::lock_guard lock(mutex_);
    Control* control = Find(id);
    if (control != nullptr && InRange(column, control->columns.size()))
        control->columns[column].title = title;
}

int MemoryUi::ListColumnWidth(ControlId id, int column) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr && InRange(column, control->columns.size())
               ? control->columns[column].width
               : 0;
}

int MemoryUi::ListAppendRows(ControlId id, std::vector<std::vector<Text>> rows) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control == nullptr)
        return -1;
    // The result is the index the first new row takes. An empty batch still returns the current
    // row count and still counts as a write.
    const int first = static_cast<int>(control->rows.size());
    const int columns = static_cast<int>(control->columns.size());
    for (std::vector<Text>& row : rows)
        control->rows.push_back(FitRowToColumns(std::move(row), columns));
    control->colours.AppendRows(static_cast<int>(rows.size()));
    return first;
}

std::vector<std::vector<Text>> MemoryUi::ListRows(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->rows : std::vector<std::vector<Text>>();
}

// Indexes row[column] without a check, so every row must hold at least as many cells as the list
// has columns. The appending paths here keep that by sizing rows to the column count.
std::vector<Text> MemoryUi::ListColumnTexts(ControlId id, int column) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    std::vector<Text> texts;
    if (control == nullptr || !InRange(column, control->columns.size()))
        return texts;
    texts.reserve(control->rows.size());
    for (const std::vector<Text>& row : control->rows)
        texts.push_back(row[column]);
    return texts;
}

// Every row is fitted to the column count before it is stored. The selection is dropped because
// old indexes say nothing about the new rows. The colour table is reset to the new row count.
void MemoryUi::ListReplaceRows(ControlId id, std::vector<std::vector<Text>> rows) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control == nullptr)
        return;
    const int columns = static_cast<int>(control->columns.size());
    for (std::vector<Text>& row : rows)
        row = FitRowToColumns(std::move(row), columns);
    control->rows = std::move(rows);
    control->selectedRows.clear();
    control->currentRow = -1;
    control->colours.Reset(static_cast<int>(control->rows.size()));
}

void MemoryUi::ListDeleteRows(ControlId id, std::vector<int> rows) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control == nullptr)
        return;
    // The merge loop below moves `next` forward only on a match, so `doomed` must be ascending and
    // free of duplicates. With 5 rows and doomed {1,3}, the kept rows are the old 0, 2 and 4.
    const std::vector<int> doomed =
        RowsToDelete(std::move(rows), static_cast<int>(control->rows.size()));
    // An empty deletion changes nothing, although FindWritten has already counted it.
    if (doomed.empty())
        return;
    std::vector<std::vector<Text>> kept;
    kept.reserve(control->rows.size() - doomed.size());
    auto next = doomed.begin();
    for (int row = 0; row < static_cast<int>(control->rows.size()); ++row) {
        if (next != doomed.end() && *next == row)
            ++next;
        else
            kept.push_back(std::move(control->rows[row]));
    }
    control->rows = std::move(kept);
    control->selectedRows = RowsAfterDeletion(control->selectedRows, doomed);
    // The current row goes through the same remapping as the selection; when RowsAfterDeletion
    // returns nothing for it, it becomes -1.
    const std::vector<int> current = RowsAfterDeletion({control->currentRow}, doomed);
    control->currentRow = current.empty() ? -1 : current.front();
    control->colours.DeleteRows(doomed);
}

// order[i] names the old row that becomes row i; {2,0,1} turns rows A,B,C into C,A,B. An order
// that is not a permutation of the rows is ignored entirely. The selection and current row keep
// their old indexes.
void MemoryUi::ListReorderRows(ControlId id, const std::vector<int>& order) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control == nullptr || !IsRowPermutation(order, static_cast<int>(control->rows.size())))
        return;
    std::vector<std::vector<Text>> moved;
    moved.reserve(order.size());
    for (int from : order)
        moved.push_back(std::move(control->rows[from]));
    control->rows = std::move(moved);
    control->colours.ReorderRows(order);
}

void MemoryUi::SetListRowTexts(ControlId id, int row, int firstColumn, std::vector<Text> texts) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control == nullptr || RowOutside(*control, id, row, "SetListRowTexts"))
        return;
    std::vector<Text>& cells = control->rows[row];
    for (size_t i = 0; i < texts.size(); ++i) {
        // The column is computed in long long so that firstColumn plus a large i cannot overflow
        // int. Texts that fall before column 0 or past the row's end are dropped. For example,
        // firstColumn -1 with three texts on a 2-cell row puts texts[1] in cell 0 and texts[2] in
        // cell 1.
        const long long column = static_cast<long long>(firstColumn) + static_cast<long long>(i);
        if (column >= 0 && column < static_cast<long long>(cells.size()))
            cells[static_cast<size_t>(column)] = std::move(texts[i]);
    }
}

// The list's own palette is passed to CellColours::Set along with the requested colours. A row
// outside the list is reported through RowOutside and not stored.
void MemoryUi::SetCellColour(ControlId id, int row, int column, Colour text,
                             std::optional<Colour> background) {
    std::lock_guard lock(mutex_);
    Control* control = FindWritten(id);
    if (control != nullptr && !RowOutside(*control, id, row, "SetCellColour"))
        control->colours.Set(row, column, text, background, control->ownColours);
}

std::vector<ColouredCell> MemoryUi::ListColouredCells(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->colours.ColouredCells() : std::vector<ColouredCell>();
}

// Gives nullopt for a closed window; otherwise whatever CellColours::Paint reports for the cell,
// given the list's own palette.
std::optional<CellPaint> MemoryUi::ListCellPaint(ControlId id, int row, int column) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->colours.Paint(row, column, control->ownColours)
                              : std::nullopt;
}

ListPalette MemoryUi::ListOwnColours(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->ownColours : ListPalette();
}

// Changing the list's own colours does not count as a write. Later SetCellColour and ListCellPaint
// calls use the new palette.
void MemoryUi::SetListOwnColours(ControlId id, const ListPalette& own) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id))
        control->ownColours = own;
}

} // namespace dalmiro::test
