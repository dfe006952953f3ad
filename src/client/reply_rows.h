#pragma once
// Reading a reply as a list: one row per match of its pattern.
#include "client/json_string.h"
#include "net/call_result.h"
#include "util/regex_matcher.h"

#include <string_view>
#include <vector>

namespace dalmiro {

// One row per match of `pattern` over the GBK text, in text order, made by `rowOf(matcher, n)`
// from match n (1-based). No match gives an empty list. A search that gave up on its limits
// (util/regex_matcher.h) makes the reply Unreadable: the rows found before are not the whole list.
template <typename Row, typename RowOf>
CallResult<std::vector<Row>> RowsOfMatches(std::string_view pattern, std::string_view textGbk,
                                           RowOf rowOf) {
    RegexMatcher matcher;
    if (!matcher.Create(pattern, textGbk))
        return CallFailure::Unreadable;
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(matcher.MatchCount()));
    for (int n = 1; n <= matcher.MatchCount(); ++n)
        rows.push_back(rowOf(matcher, n));
    return rows;
}

// Group `group` of match n, a JSON string's body (client/reply_patterns.h), as the text it stands
// for.
inline Text StringGroup(const RegexMatcher& match, int n, int group) {
    return JsonStringText(match.SubMatchText(n, group));
}

} // namespace dalmiro
