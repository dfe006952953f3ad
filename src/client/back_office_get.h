#pragma once
// A GET to the back office, judged the way every back-office list is read.
#include "client/reply_rows.h"
#include "net/call_result.h"
#include "util/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// The reply as GBK text, or why there is none, as JudgeBackOfficeReply (client/service_reply.h)
// tells: Unreachable, NotSignedIn or Refused.
CallResult<Text> GetBackOfficeText(const std::string& url);

// The reply of GetBackOfficeText read as a list by RowsOfMatches (client/reply_rows.h): one row
// per match of the reply pattern, in reply order; no match is an empty list, and a search that
// gave up makes the reply Unreadable.
template <typename Row, typename RowOf>
CallResult<std::vector<Row>> GetBackOfficeList(const std::string& url, std::string_view pattern,
                                               RowOf rowOf) {
    CallResult<Text> reply = GetBackOfficeText(url);
    if (!reply.Ok())
        return reply.Failure();
    return RowsOfMatches<Row>(pattern, reply.Value(), rowOf);
}

} // namespace dalmiro
