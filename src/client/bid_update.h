#pragma once
// Writing a keyword's new maximum bid back to the back office.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <string>
#include <string_view>

namespace dalmiro {

struct BidUpdate {
    Text keywordId;
    long long bidFen = 0; // the new maximum bid in fen
    Text token;           // the page token; empty means not signed in
    std::string campaignId;
    Text adGroupId;
};

// The form body of a bid update: the keyword's new maximum bid in fen, the page token and, as
// referer, the back-office page of the ad group's keywords. Ids and token go in as they stand.
std::string BidUpdateBody(std::string_view keywordId, long long bidFen, std::string_view token,
                          std::string_view campaignId, std::string_view adGroupId);

// Posts the update and judges its reply as every back-office call does (JudgeBackOfficeReply):
// only clear signs of failure count (no reply, an error status, a sign-in refusal, the back
// office's own failure answer); any other answer means the bid was taken. With an empty token
// nothing is sent and the result is NotSignedIn; with a token or an id that must not go into the
// body (client/request_values.h) nothing is sent and the result is InvalidValue.
CallResult<Done> SendBidUpdate(const Hosts& hosts, const BidUpdate& update);

} // namespace dalmiro
