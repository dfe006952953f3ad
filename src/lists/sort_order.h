#pragma once
// The row order of a column sort. A list is ordered by one column whose texts are read as
// numbers (TextToNumber), with the tolerance of the program's comparisons, ascending or
// descending. The order is the one the lists have always had: each row in turn is placed into
// the rows placed before it by a binary insertion, and ties fall where that insertion's probes
// put them (see sort_order.cpp), not in the rows' earlier order.
#include "util/text.h"

#include <span>
#include <vector>

namespace dalmiro {

enum class SortDirection { kAscending, kDescending };

// The new row order for a list whose sort column holds `keys` (one text per row, in list order):
// entry P is the index of the row that goes to position P. Descending is the ascending order
// read from its end. O(n log² n); each key is read as a number once.
std::vector<int> ColumnSortOrder(std::span<const Text> keys, SortDirection direction);

// The same order computed by the insertion itself, step by step: two parallel lists (key texts
// and row indexes) that shift on every insert, keys read as numbers on every comparison.
// Quadratic. It is the definition ColumnSortOrder is checked against; use ColumnSortOrder.
std::vector<int> ColumnSortOrderByInsertion(std::span<const Text> keys, SortDirection direction);

} // namespace dalmiro
