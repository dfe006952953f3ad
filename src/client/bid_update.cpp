/*
 * Builds the URL-encoded form body for bid updates and sends it after checks. SendBidUpdates
 * checks the token, the list size and every id before any request, posts the body from
 * BidUpdatesBody, and judges the reply like other back-office calls. The single-keyword forms wrap
 * one KeywordBid into the list forms.
 */
#include "client/bid_update.h"

#include "client/request_values.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "client/sign_in_check.h"

namespace dalmiro {

std::string BidUpdatesBody(std::span<const KeywordBid> bids, std::string_view token,
                           std::string_view campaignId, std::string_view adGroupId) {
    // The JSON is percent-encoded by hand (%5B [, %7B {, %22 ", %3A :, %2C ,); one bid of id 7 at
    // 150 fen gives
    // keywords=%5B%7B%22keywordId%22%3A%227%22%2C%22maxPrice%22%3A150%2C%22isDefaultPrice%22%3A0%7D%5D.
    std::string body = "keywords=%5B";
    for (std::size_t i = 0; i < bids.size(); ++i) {
        // The separator goes before each object after the first, so the array has no trailing
        // comma.
        if (i > 0)
            body += "%2C";
        body += "%7B%22keywordId%22%3A%22";
        body += bids[i].keywordId;
        body += "%22%2C%22maxPrice%22%3A";
        body += std::to_string(bids[i].bidFen);
        body += "%2C%22isDefaultPrice%22%3A0%7D";
    }
    body += "%5D&sla=json&isAjaxRequest=true&token=";
    body += token;
    body += "&_referer=%2Fcampaigns%2Fstandards%2Fadgroups%2Fitems%2Fdetail%3Ftab%3Dbidword"
            "%26campaignId%3D";
    body += campaignId;
    body += "%26";
    body += "adGroupId%3D";
    body += adGroupId;
    return body;
}

std::string BidUpdateBody(std::string_view keywordId, long long bidFen, std::string_view token,
                          std::string_view campaignId, std::string_view adGroupId) {
    const KeywordBid bid{Text(keywordId), bidFen};
    // The span points at the local bid, which lives until the body has been built.
    return BidUpdatesBody({&bid, 1}, token, campaignId, adGroupId);
}

CallResult<Done> SendBidUpdates(const Hosts& hosts, const BidUpdates& updates) {
    // The token is checked first, so an empty token with an empty list gives NotSignedIn, not
    // InvalidValue.
    if (const auto failure = CheckToken(updates.token))
        return *failure;
    if (updates.bids.empty() || updates.bids.size() > kMaxKeywordsPerBidUpdate)
        return CallFailure::InvalidValue;
    if (const auto failure = CheckIds({updates.campaignId, updates.adGroupId}))
        return *failure;
    // Every keyword id is checked before anything is sent, so one bad id stops the whole request.
    for (const KeywordBid& bid : updates.bids)
        if (const auto failure = CheckIds({bid.keywordId}))
            return *failure;
    const ServiceReply reply =
        ServicePost(BidUpdateUrl(hosts), BidUpdatesBody(updates.bids, updates.token,
                                                        updates.campaignId, updates.adGroupId));
    if (const auto failure = JudgeBackOfficeReply(reply))
        return *failure;
    return Done{};
}

CallResult<Done> SendBidUpdate(const Hosts& hosts, const BidUpdate& update) {
    return SendBidUpdates(
        hosts,
        {{{update.keywordId, update.bidFen}}, update.token, update.campaignId, update.adGroupId});
}

} // namespace dalmiro
