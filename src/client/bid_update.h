#pragma once
// Writing keywords' new maximum bids back to the back office: one keyword, or several of one ad
// group in one request.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// The most keywords one bid-update request carries.
inline constexpr std::size_t kMaxKeywordsPerBidUpdate = 20;

struct BidUpdate {
    Text keywordId;
    long long bidFen = 0; // the new maximum bid in fen
    Text token;           // the page token; empty means not signed in
    std::string campaignId;
    Text adGroupId;
};

// One keyword's new maximum bid.
struct KeywordBid {
    Text keywordId;
    long long bidFen = 0; // in fen

    friend bool operator==(const KeywordBid&, const KeywordBid&) = default;
};

// New bids for several keywords of one ad group, sent in one request.
struct BidUpdates {
    std::vector<KeywordBid> bids; // 1..kMaxKeywordsPerBidUpdate, in the order they are sent
    Text token;                   // the page token; empty means not signed in
    std::string campaignId;
    Text adGroupId;
};

// The form body of a bid update: the keywords array with one object per keyword (its id, its new
// maximum bid in fen, not the default price), in order; the page token; and, as referer, the
// back-office page of the ad group's keywords. Ids and token go in as they stand.
std::string BidUpdatesBody(std::span<const KeywordBid> bids, std::string_view token,
                           std::string_view campaignId, std::string_view adGroupId);
// The body for one keyword.
std::string BidUpdateBody(std::string_view keywordId, long long bidFen, std::string_view token,
                          std::string_view campaignId, std::string_view adGroupId);

// Posts the updates in one request and judges its reply as every back-office call does
// (JudgeBackOfficeReply): only clear signs of failure count (no reply, an error status, a sign-in
// refusal, the back office's own failure answer); any other answer means the bids were taken. The
// request is judged whole: the reply does not say keyword by keyword what was stored. With an
// empty token nothing is sent and the result is NotSignedIn; with a token or an id that must not
// go into the body (client/request_values.h), an empty list or one longer than
// kMaxKeywordsPerBidUpdate nothing is sent and the result is InvalidValue.
CallResult<Done> SendBidUpdates(const Hosts& hosts, const BidUpdates& updates);
// The same for one keyword.
CallResult<Done> SendBidUpdate(const Hosts& hosts, const BidUpdate& update);

} // namespace dalmiro
