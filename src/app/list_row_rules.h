#pragma once
// The rules of the whole-row list operations (app/ui.h), shared by both implementations so that
// they cannot drift apart: how a row of texts fits the columns, which rows a deletion takes, where
// the selection goes after it, and which row orders a reorder accepts.
#include "util/text.h"

#include <vector>

namespace dalmiro {

// The row with exactly `columns` cells: missing cells empty, texts beyond the last dropped.
std::vector<Text> FitRowToColumns(std::vector<Text> cells, int columns);

// The rows a deletion takes from a list of `rowCount` rows: those inside it, ascending, each once.
std::vector<int> RowsToDelete(std::vector<int> rows, int rowCount);

// Where the rows `rows` (ascending) are once the rows `deleted` (ascending, as RowsToDelete gives
// them) are gone: deleted rows drop out, the others move up by the deleted rows before them.
std::vector<int> RowsAfterDeletion(const std::vector<int>& rows, const std::vector<int>& deleted);

// Whether `order` names each row of a list of `rowCount` rows exactly once.
bool IsRowPermutation(const std::vector<int>& order, int rowCount);

} // namespace dalmiro
