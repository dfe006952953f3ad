/*
 * Helpers on row indexes and cell vectors that keep no list state. RowsToDelete normalises a
 * selection into the sorted, unique form that RowsAfterDeletion expects.
 */
#include "app/list_row_rules.h"

#include <algorithm>
#include <cstddef>

namespace dalmiro {

std::vector<Text> FitRowToColumns(std::vector<Text> cells, int columns) {
    cells.resize(static_cast<size_t>(std::max(columns, 0)));
    return cells;
}

std::vector<int> RowsToDelete(std::vector<int> rows, int rowCount) {
    std::erase_if(rows, [rowCount](int row) { return row < 0 || row >= rowCount; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<int> RowsAfterDeletion(const std::vector<int>& rows, const std::vector<int>& deleted) {
    std::vector<int> moved;
    moved.reserve(rows.size());
    auto next = deleted.begin();
    for (int row : rows) {
        // Both inputs are ascending, so one forward pass works: next stops at the first deleted
        // row not below this row, and its distance from begin counts the deleted rows before it;
        // rows {1,4,6} with deleted {2,4} give {1,4}.
        while (next != deleted.end() && *next < row)
            ++next;
        if (next != deleted.end() && *next == row)
            continue;
        moved.push_back(row - static_cast<int>(next - deleted.begin()));
    }
    return moved;
}

bool IsRowPermutation(const std::vector<int>& order, int rowCount) {
    if (static_cast<int>(order.size()) != rowCount)
        return false;
    std::vector<bool> seen(order.size(), false);
    for (int row : order) {
        if (row < 0 || row >= rowCount || seen[static_cast<size_t>(row)])
            return false;
        seen[static_cast<size_t>(row)] = true;
    }
    return true;
}

} // namespace dalmiro
