/*
 * Checks the form bodies built for one or several keyword bids, the rules JudgeBackOfficeReply
 * uses to turn a reply into a failure or none, and that SendBidUpdate refuses an empty token
 * before sending. The body tests compare exact percent-encoded strings, so any change in field
 * order or encoding shows up.
 */
#include "client/bid_update.h"
#include "client/service_reply.h"

#include <gtest/gtest.h>

#include <optional>

namespace dalmiro {
namespace {

// The single update's body, which the several-keyword body must give for one keyword.
TEST(BidUpdateBody, CarriesTheKeywordBidTokenAndRefererInOrder) {
    // As the output shows, the arguments are keyword id, price, token, campaign id and ad-group
    // id. The keyword list is a one-element JSON array with the id quoted and the price bare, and
    // the referer's own ?, = and & are encoded as %3F, %3D and %26.
    const std::string body = BidUpdateBody("123", 35, "tk-9", "45", "678");
    EXPECT_EQ(body, "keywords=%5B%7B%22keywordId%22%3A%22123%22%2C%22maxPrice%22%3A35"
                    "%2C%22isDefaultPrice%22%3A0%7D%5D&sla=json&isAjaxRequest=true&token=tk-9"
                    "&_referer=%2Fcampaigns%2Fstandards%2Fadgroups%2Fitems%2Fdetail%3Ftab%3D"
                    "bidword%26campaignId%3D45%26adGroupId%3D678");
    EXPECT_TRUE(body.starts_with("keywords=%5B%7B%22keywordId%22%3A%22123%22%2C%22maxPrice%22%3A"));
    EXPECT_TRUE(body.ends_with("campaignId%3D45%26adGroupId%3D678"));
}

TEST(BidUpdatesBody, CarriesOneObjectPerKeywordInOrder) {
    // Bids stay in the given order and are not sorted (123, 9, 40001), and a price of 9999 is
    // written as a bare number.
    const KeywordBid bids[] = {{"123", 35}, {"9", 9999}, {"40001", 5}};
    EXPECT_EQ(BidUpdatesBody(bids, "tk-9", "45", "678"),
              "keywords=%5B"
              "%7B%22keywordId%22%3A%22123%22%2C%22maxPrice%22%3A35%2C%22isDefaultPrice%22%3A0%7D"
              "%2C"
              "%7B%22keywordId%22%3A%229%22%2C%22maxPrice%22%3A9999%2C%22isDefaultPrice%22%3A0%7D"
              "%2C"
              "%7B%22keywordId%22%3A%2240001%22%2C%22maxPrice%22%3A5%2C%22isDefaultPrice%22%3A0%7D"
              "%5D&sla=json&isAjaxRequest=true&token=tk-9"
              "&_referer=%2Fcampaigns%2Fstandards%2Fadgroups%2Fitems%2Fdetail%3Ftab%3D"
              "bidword%26campaignId%3D45%26adGroupId%3D678");
}

TEST(BidUpdateBody, InsertsTokenAndIdsAsTheyStand) {
    // The body builder itself refuses nothing: an empty token still yields an empty token field,
    // and refusing it is left to SendBidUpdate, as the last test shows.
    EXPECT_NE(BidUpdateBody("1", 5, "", "2", "3").find("&token=&_referer="), std::string::npos);
    // A token with characters outside letters and digits is not percent-encoded.
    EXPECT_NE(BidUpdateBody("1", 5, "a+b/c=", "2", "3").find("&token=a+b/c=&_referer="),
              std::string::npos);
}

// The replies a bid update may get. Only clear signs of failure count; any other answer means
// the bid was taken, since the back office's success reply is not known.
TEST(JudgeBackOfficeReply, ABidUpdateFailsOnlyOnClearSigns) {
    const std::string url = "http://bo.example/bidword/updatePrice.htm";
    // An empty optional stands for a reply taken as success.
    const std::optional<CallFailure> taken;
    // Traced examples: success true wins over a code of 500, and a failure nested inside result is
    // ignored. Status 0 with no final URL is Unreachable. Statuses 401 and 403, a final URL on a
    // sign-in page, and a JSON code of 401 or 602 are NotSignedIn. Other error statuses and
    // refusals are Refused.
    const struct {
        const char* what;
        std::string body;
        int status;
        std::string finalUrl;
        std::optional<CallFailure> failure;
    } cases[] = {
        {"the success answer", R"({"success":true,"code":"200","result":[]})", 200, url, taken},
        {"an empty answer", "", 200, url, taken},
        {"no outcome member", R"({"result":[{"keywordId":"1","maxPrice":"35"}]})", 200, url, taken},
        {"a bare true", "true", 200, url, taken},
        {"a page", "<html>ok</html>", 200, url, taken},
        {"code 0", R"({"code":0,"message":""})", 200, url, taken},
        {"an empty error code", R"({"errorCode":"","data":{}})", 200, url, taken},
        {"a null error", R"({"error":null,"data":{}})", 200, url, taken},
        {"success wins over a code", R"({"success":true,"code":"500"})", 200, url, taken},
        {"failure inside the result", R"({"result":[{"success":false,"code":"500"}]})", 200, url,
         taken},
        {"after a redirect elsewhere", "{}", 200, "http://bo.example/bidword/done.htm", taken},
        {"no reply", "", 0, "", CallFailure::Unreachable},
        {"an error status", R"({"success":true})", 500, url, CallFailure::Refused},
        {"a redirect status left", "", 302, url, CallFailure::Refused},
        {"success false", R"({"success":false,"code":"605","msg":"出价无效"})", 200, url,
         CallFailure::Refused},
        {"success \"false\"", R"({"isSuccess":"false"})", 200, url, CallFailure::Refused},
        {"an error code", R"({"errorCode":"E1001","data":null})", 200, url, CallFailure::Refused},
        {"an error object", R"({"error":{"reason":"busy"}})", 200, url, CallFailure::Refused},
        {"a code of 500", R"({"code":500,"msg":"系统繁忙"})", 200, url, CallFailure::Refused},
        {"a negative code", R"({"code":"-1"})", 200, url, CallFailure::Refused},
        {"status 401", "", 401, url, CallFailure::NotSignedIn},
        {"status 403", "<html>forbidden</html>", 403, url, CallFailure::NotSignedIn},
        {"redirected to sign in", "<html>登录</html>", 200,
         "https://login.example/member/login.jhtml?redirectURL=x", CallFailure::NotSignedIn},
        {"a JSON refusal", R"({"code":"401","msg":"未登录"})", 200, url, CallFailure::NotSignedIn},
        {"a stale token", R"({"success":false,"code":"602","msg":"token无效"})", 200, url,
         CallFailure::NotSignedIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every reply is judged against the same request URL; only the body, status and final URL
        // vary.
        const ServiceReply reply{url, c.body, c.status, c.finalUrl, true};
        EXPECT_EQ(JudgeBackOfficeReply(reply), c.failure);
    }
}

TEST(SendBidUpdate, WithoutATokenSendsNothingAndAsksForSigningIn) {
    // Nothing listens at this address: a request sent there would come back Unreachable.
    const Hosts nowhere = HostsAt("http://127.0.0.1:1");
    // The empty token is caught before sending, so this gives NotSignedIn rather than the
    // Unreachable that the second call, which has a token, gets from the dead address.
    const auto sent = SendBidUpdate(nowhere, {"123", 35, "", "45", "678"});
    ASSERT_FALSE(sent.Ok());
    EXPECT_EQ(sent.Failure(), CallFailure::NotSignedIn);
    EXPECT_EQ(SendBidUpdate(nowhere, {"123", 35, "tk", "45", "678"}).Failure(),
              CallFailure::Unreachable);
}

} // namespace
} // namespace dalmiro
