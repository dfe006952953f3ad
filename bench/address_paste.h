#pragma once
// A synthetic order export for the regional-ranking benchmarks: one delivery address a line
// (province, city, district, street, house and room numbers), GBK, lines ended by CR LF, as a
// merchant pastes it into tab "地域排行". Buyers cluster in a few cities, so lines repeat often;
// some lines hold only province and city. The same count always gives the same bytes.
#include "util/text.h"

namespace dalmiro::bench {

Text AddressPaste(int lines);

inline constexpr int kAddressLines = 100000;

} // namespace dalmiro::bench
