/*
 * Keeps the per-cell colours of one list as one entry vector per row, created only when the first
 * cell is coloured. Set adds, replaces or removes one entry and reports how much must be
 * repainted, and Paint answers what a cell shows. rowCount_ is tracked from construction so that
 * rows_ can be sized when colouring starts. The row operations keep rows_ aligned with the owner's
 * rows, so they must be called with every change to those rows.
 */
#include "app/cell_colours.h"

#include "app/list_row_rules.h"

#include <algorithm>

namespace dalmiro {

// Negative counts are clamped to zero.
CellColours::CellColours(int columnCount, int rowCount)
    : columns_(std::max(columnCount, 0)), rowCount_(std::max(rowCount, 0)) {}

ColourChange CellColours::Set(int row, int column, Colour text, std::optional<Colour> background,
                              const ListPalette& own) {
    // This is checked before coloured_ changes, so a cell outside the list never turns the list
    // into a coloured one.
    if (row < 0 || row >= rowCount_ || column < 0 || column >= columns_)
        return ColourChange::None;
    const bool wasColoured = coloured_;
    // The first colouring creates one empty entry list per row; until then rows_ stays empty.
    if (!coloured_) {
        coloured_ = true;
        rows_.resize(static_cast<size_t>(rowCount_));
    }
    // With own = {black, white}, Set(row, column, black, nullopt, own) counts as own colours and
    // removes any entry.
    const bool ownColours =
        text == own.text && background.value_or(own.background) == own.background;
    RowEntries& entries = rows_[static_cast<size_t>(row)];
    const auto found = std::find_if(entries.begin(), entries.end(), [column](const Entry& entry) {
        return entry.column == column;
    });
    bool changed = false;
    if (ownColours) {
        if (found != entries.end()) {
            entries.erase(found);
            changed = true;
        }
    } else {
        const Entry entry{column, text, background};
        if (found == entries.end()) {
            entries.push_back(entry);
            changed = true;
        } else if (*found != entry) {
            *found = entry;
            changed = true;
        }
    }
    // The first call reports WholeList even if it stored nothing, because every uncoloured cell
    // now paints black on the list's background.
    if (!wasColoured)
        return ColourChange::WholeList;
    return changed ? ColourChange::Cell : ColourChange::None;
}

// Within a row, entries keep their push_back order, and a replaced entry keeps its place.
std::vector<ColouredCell> CellColours::ColouredCells() const {
    std::vector<ColouredCell> cells;
    for (size_t row = 0; row < rows_.size(); ++row) {
        for (const Entry& entry : rows_[row])
            cells.push_back({static_cast<int>(row), entry.column, entry.text, entry.background});
    }
    return cells;
}

std::optional<CellPaint> CellColours::Paint(int row, int column, const ListPalette& own) const {
    // rows_ is read only when coloured_ is set, since it is empty before.
    if (!coloured_ || row < 0 || row >= rowCount_ || column < 0 || column >= columns_)
        return std::nullopt;
    for (const Entry& entry : rows_[static_cast<size_t>(row)]) {
        if (entry.column == column)
            return CellPaint{entry.text, entry.background.value_or(own.background)};
    }
    // In a coloured list, a cell without an entry ignores own.text.
    return CellPaint{colours::kBlack, own.background};
}

void CellColours::AppendRows(int count) {
    if (count <= 0)
        return;
    // rowCount_ is kept current even when uncoloured, so a later first Set sizes rows_ correctly.
    rowCount_ += count;
    if (coloured_)
        rows_.resize(static_cast<size_t>(rowCount_));
}

void CellColours::DeleteRows(const std::vector<int>& rows) {
    // The count drops even for an uncoloured list; this relies on `rows` being distinct and inside
    // the list.
    rowCount_ -= static_cast<int>(rows.size());
    if (!coloured_ || rows.empty())
        return;
    // Compacts in one pass while `next` walks the ascending deleted rows: with 5 rows and rows {1,
    // 3}, old rows 0, 2 and 4 become 0, 1 and 2, and rows_ shrinks to 3.
    size_t kept = 0;
    auto next = rows.begin();
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (next != rows.end() && static_cast<size_t>(*next) == row) {
            ++next;
        } else {
            // Rows before the first deleted one stay where they are: a vector moved onto itself
            // would lose its entries.
            if (kept != row)
                rows_[kept] = std::move(rows_[row]);
            ++kept;
        }
    }
    rows_.resize(kept);
}

bool CellColours::ReorderRows(const std::vector<int>& order) {
    if (!IsRowPermutation(order, rowCount_))
        return false;
    if (!coloured_)
        return true;
    // A new vector is built because moving in place would overwrite rows not yet read; with order
    // {2, 0, 1}, new row 0 takes old row 2's entries.
    std::vector<RowEntries> moved;
    moved.reserve(order.size());
    for (int from : order)
        moved.push_back(std::move(rows_[static_cast<size_t>(from)]));
    rows_ = std::move(moved);
    return true;
}

void CellColours::Reset(int rowCount) {
    rowCount_ = std::max(rowCount, 0);
    // With coloured_ cleared, the next Set reports WholeList again.
    coloured_ = false;
    rows_.clear();
    // Releases the memory of every row's entries, not just their contents.
    rows_.shrink_to_fit();
}

} // namespace dalmiro
