#include "client/bid_update.h"

#include "client/request_values.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "client/sign_in_check.h"

namespace dalmiro {

std::string BidUpdateBody(std::string_view keywordId, long long bidFen, std::string_view token,
                          std::string_view campaignId, std::string_view adGroupId) {
    std::string body = "keywords=%5B%7B%22keywordId%22%3A%22";
    body += keywordId;
    body += "%22%2C%22maxPrice%22%3A";
    body += std::to_string(bidFen);
    body += "%2C%22isDefaultPrice%22%3A0%7D%5D&sla=json&isAjaxRequest=true&token=";
    body += token;
    body += "&_referer=%2Fcampaigns%2Fstandards%2Fadgroups%2Fitems%2Fdetail%3Ftab%3Dbidword"
            "%26campaignId%3D";
    body += campaignId;
    body += "%26";
    body += "adGroupId%3D";
    body += adGroupId;
    return body;
}

CallResult<Done> SendBidUpdate(const Hosts& hosts, const BidUpdate& update) {
    if (const auto failure = CheckToken(update.token))
        return *failure;
    if (const auto failure = CheckIds({update.keywordId, update.campaignId, update.adGroupId}))
        return *failure;
    const ServiceReply reply = ServicePost(
        BidUpdateUrl(hosts), BidUpdateBody(update.keywordId, update.bidFen, update.token,
                                           update.campaignId, update.adGroupId));
    if (const auto failure = JudgeBackOfficeReply(reply))
        return *failure;
    return Done{};
}

} // namespace dalmiro
