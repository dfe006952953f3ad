#include "client/bid_update.h"

#include "client/http_status.h"
#include "client/service_urls.h"
#include "client/sign_in_refusal.h"
#include "net/http.h"

namespace dalmiro {

namespace {

// The back office answers every call with a result object whose "success" tells the outcome.
bool IsAcceptedAnswer(std::string_view reply) {
    return reply.find(R"("success":true)") != std::string_view::npos;
}

} // namespace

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

CallResult<Done> JudgeBidUpdateReply(const std::string& reply, std::string_view headers) {
    if (reply.empty() || reply == HttpTimeoutMessage())
        return CallFailure::Unreachable;
    if (IsSignInRefusal(reply))
        return CallFailure::NotSignedIn;
    // A header block too large for HttpRequest to hand over reads as blanks without a status
    // line; the back office's answer alone decides then, so a taken bid is not reported as lost.
    const int status = FinalHttpStatus(headers);
    const bool errorStatus = status != 0 && (status < 200 || status > 299);
    if (errorStatus || !IsAcceptedAnswer(reply))
        return CallFailure::Refused;
    return Done{};
}

CallResult<Done> SendBidUpdate(const Hosts& hosts, const BidUpdate& update) {
    std::string headers;
    HttpRequestOptions options;
    options.body = BidUpdateBody(update.keywordId, update.bidFen, update.token, update.campaignId,
                                 update.adGroupId);
    options.responseHeaders = &headers;
    const Bytes reply = HttpRequest(BidUpdateUrl(hosts), HttpMethod::Post, options);
    return JudgeBidUpdateReply(reply, headers);
}

} // namespace dalmiro
