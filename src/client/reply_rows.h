#pragma once
// Reading a reply as a list: one row per match of its pattern.
#include "util/regex_matcher.h"

#include <string_view>
#include <vector>

namespace dalmiro {

// One row per match of `pattern` over the GBK text, in text order, made by `rowOf(matcher, n)`
// from match n (1-based). No match gives an empty list.
template <typename Row, typename RowOf>
std::vector<Row> RowsOfMatches(std::string_view pattern, std::string_view textGbk, RowOf rowOf) {
    RegexMatcher matcher;
    matcher.Create(pattern, textGbk);
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(matcher.MatchCount()));
    for (int n = 1; n <= matcher.MatchCount(); ++n)
        rows.push_back(rowOf(matcher, n));
    return rows;
}

} // namespace dalmiro
