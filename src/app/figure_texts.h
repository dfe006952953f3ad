#pragma once
// How the result lists show a figure that cannot be computed. Both the ranking list and the
// mining list use it, so a merchant reads one sign for one meaning everywhere.
//
// Missing data (a reply that could not be fetched or holds none of the expected records, a
// search page without its count) leaves the cells that depend on it empty, without grade, colour
// or sound. With data present, a ratio whose divisor is zero shows this mark instead of a number
// (never "inf" or "nan") and gets no grade.
#include <string_view>

namespace dalmiro::figure_texts {

// The mark of a ratio with a zero divisor (UTF-8; GBK A1 AA).
inline constexpr std::string_view kNoRatio = "—";

} // namespace dalmiro::figure_texts
