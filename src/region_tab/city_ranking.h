#pragma once
// Button "城市处理" in near-linear time. Pasted order exports run to 100,000 address lines; the
// definition (CityRowsPlain) scans the whole text once per line.
#include "region_tab/region_counts.h"

#include <string_view>
#include <vector>

namespace dalmiro {

// Exactly the rows of CityRowsPlain(pasted). All distinct lines are matched in one pass over the
// digit-free text; the seen-names test follows the names as they are joined; each count is
// worked out from the places where its name's bytes match, by the same search rule.
std::vector<RegionRow> CityRows(std::string_view pasted);

} // namespace dalmiro
