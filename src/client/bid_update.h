#pragma once
// Writing a keyword's new maximum bid back to the back office.
#include "client/call_result.h"
#include "client/hosts.h"
#include "util/text.h"

#include <string>
#include <string_view>

namespace dalmiro {

struct BidUpdate {
    Text keywordId;
    long long bidFen = 0; // the new maximum bid in fen
    Text token;           // the page token; sent even when empty
    std::string campaignId;
    Text adGroupId;
};

// The form body of a bid update: the keyword's new maximum bid in fen, the page token and, as
// referer, the back-office page of the ad group's keywords. Ids and token go in as they stand.
std::string BidUpdateBody(std::string_view keywordId, long long bidFen, std::string_view token,
                          std::string_view campaignId, std::string_view adGroupId);

// Judges the reply of a bid update from its body and raw header block: Unreachable without reply
// or on time-out, NotSignedIn for a refusal of the session or token, Refused for an error status
// or a failure answer. A block without a status line (too large to be handed over) leaves the
// decision to the body.
CallResult<Done> JudgeBidUpdateReply(const std::string& reply, std::string_view headers);

// Posts the update and judges its reply.
CallResult<Done> SendBidUpdate(const Hosts& hosts, const BidUpdate& update);

} // namespace dalmiro
