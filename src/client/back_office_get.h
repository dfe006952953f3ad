#pragma once
// A GET to the back office, judged the way every back-office list is read.
#include "net/call_result.h"
#include "util/regex_matcher.h"
#include "util/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// The reply as GBK text, or why there is none, as JudgeBackOfficeReply (client/service_reply.h)
// tells: Unreachable, NotSignedIn or Refused.
CallResult<Text> GetBackOfficeText(const std::string& url);

// The reply of GetBackOfficeText read as a list: one row per match of the reply pattern, in reply
// order, made by `rowOf(matcher, n)` from match n (1-based). No match is an empty list.
template <typename Row, typename RowOf>
CallResult<std::vector<Row>> GetBackOfficeList(const std::string& url, std::string_view pattern,
                                               RowOf rowOf) {
    CallResult<Text> reply = GetBackOfficeText(url);
    if (!reply.Ok())
        return reply.Failure();
    RegexMatcher matcher;
    matcher.Create(pattern, reply.Value());
    std::vector<Row> rows;
    for (int n = 1; n <= matcher.MatchCount(); ++n)
        rows.push_back(rowOf(matcher, n));
    return rows;
}

} // namespace dalmiro
