#pragma once
// A synthetic result list for the list benchmarks, as the mining list holds one: 10 columns
// (sequence number, keyword, figures), GBK. The same row count always gives the same rows.
#include "util/text.h"

#include <vector>

namespace dalmiro::bench {

inline constexpr int kListRows = 100000;
inline constexpr int kListColumns = 10;
// The column the sort benchmarks order by: one-decimal figures from 0.0 to 99.9, so every value
// is shared by about a hundred rows.
inline constexpr int kSortColumn = 2;

std::vector<std::vector<Text>> MakeListRows(int rows);

// The texts of one column.
std::vector<Text> ColumnTexts(const std::vector<std::vector<Text>>& rows, int column);

// Rows as tab-separated lines ended by LF, the way `sort -t$'\t'` reads them.
Text ToTabSeparated(const std::vector<std::vector<Text>>& rows);

} // namespace dalmiro::bench
