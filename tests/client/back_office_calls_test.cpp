// The typed back-office calls against the substitute back office over the real HTTP layer: each
// gives its data to a signed-in merchant, and otherwise exactly one reason why not.
#include "client/bid_update.h"
#include "client/campaign_list.h"
#include "client/keyword_list.h"
#include "client/login_info.h"
#include "client/promoted_item_list.h"
#include "net/cookie_store.h"
#include "support/sim_sign_in.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace dalmiro {
namespace {

// Reduces any call's result to the failure it reports, or to nothing on success, so calls with
// different value types can be compared alike.
template <typename T> std::optional<CallFailure> FailureOf(const CallResult<T>& result) {
    return result.Ok() ? std::nullopt : std::optional<CallFailure>(result.Failure());
}

// Each test runs against a freshly started substitute server, with the hosts pointed at its base
// URL.
class BackOfficeCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cookies are cleared before and after each test, so a session left by an earlier test
        // cannot make a call look signed in.
        ClearCookies();
        ASSERT_TRUE(server.Start());
        hosts = HostsAt(server.BaseUrl());
    }
    void TearDown() override {
        server.Stop();
        ClearCookies();
    }

    // The first ad group of the first campaign, as the substitute back office holds it.
    sim::SimCampaign Campaign() { return server.Data().Campaigns()[0]; }
    // Both helpers return copies read from the server's data at the moment of the call. A later
    // change on the server shows only through a fresh call or FindKeyword.
    sim::SimItem Item() { return Campaign().items[0]; }

    // Every call, reduced to the failure it reports (none: it gave its data).
    struct NamedCall {
        const char* name;
        std::function<std::optional<CallFailure>()> call;
    };
    // The ids and the bid update are worked out once, when the list is built, and captured by
    // value, so the calls can still run after the server stops.
    std::vector<NamedCall> EveryCall(const std::string& token) {
        const std::string campaignId = Campaign().campaignId;
        const std::string adGroupId = Item().adGroupId;
        // The update bids 88 on the first keyword with whatever token is passed, so a test can
        // supply one that is not accepted.
        const BidUpdate update{Item().keywords[0].keywordId, 88, token, campaignId, adGroupId};
        return {
            {"login token", [=, this] { return FailureOf(FetchLoginToken(hosts)); }},
            {"campaigns", [=, this] { return FailureOf(FetchCampaigns(hosts)); }},
            {"promoted items",
             [=, this] { return FailureOf(FetchPromotedItems(hosts, campaignId)); }},
            {"keywords",
             [=, this] { return FailureOf(FetchKeywords(hosts, campaignId, adGroupId)); }},
            {"bid update", [=, this] { return FailureOf(SendBidUpdate(hosts, update)); }},
        };
    }

    sim::SimServer server;
    Hosts hosts;
};

// With a fixed token, each typed call is checked against the server's own data. Campaign ids are
// turned back into text to compare, texts are compared after conversion to GBK, and keyword prices
// come back as doubles.
TEST_F(BackOfficeCalls, GiveTheirDataToASignedInMerchant) {
    server.Data().SetFixedToken("tok-7");
    test::SignInOverHttp(server);

    const auto token = FetchLoginToken(hosts);
    ASSERT_TRUE(token.Ok());
    EXPECT_EQ(token.Value(), "tok-7");

    const auto campaigns = FetchCampaigns(hosts);
    ASSERT_TRUE(campaigns.Ok());
    const auto expectedCampaigns = server.Data().Campaigns();
    ASSERT_EQ(campaigns.Value().size(), expectedCampaigns.size());
    // Titles whole, one with quotes among them.
    for (std::size_t i = 0; i < expectedCampaigns.size(); ++i) {
        EXPECT_EQ(std::to_string(campaigns.Value()[i].id), expectedCampaigns[i].campaignId);
        EXPECT_EQ(campaigns.Value()[i].title, Gbk(expectedCampaigns[i].title));
    }

    const auto items = FetchPromotedItems(hosts, Campaign().campaignId);
    ASSERT_TRUE(items.Ok());
    ASSERT_EQ(items.Value().size(), Campaign().items.size());
    const PromotedItem& item = items.Value()[0];
    EXPECT_EQ(item.adGroupId, Item().adGroupId);
    EXPECT_EQ(item.itemId, Item().itemId);
    EXPECT_EQ(item.title, Gbk(Item().title));
    EXPECT_EQ(item.imagePath, Item().imgUrl);

    const auto keywords = FetchKeywords(hosts, Campaign().campaignId, Item().adGroupId);
    ASSERT_TRUE(keywords.Ok());
    ASSERT_EQ(keywords.Value().size(), Item().keywords.size());
    for (std::size_t i = 0; i < Item().keywords.size(); ++i) {
        EXPECT_EQ(keywords.Value()[i].word, Gbk(Item().keywords[i].word));
        EXPECT_EQ(keywords.Value()[i].maxPriceFen,
                  static_cast<double>(Item().keywords[i].maxPriceFen));
        EXPECT_EQ(keywords.Value()[i].keywordId, Item().keywords[i].keywordId);
    }

    // The update goes to the second keyword with a price of 123, and the server's stored price
    // shows that it was taken.
    const std::string keywordId = Item().keywords[1].keywordId;
    const auto sent = SendBidUpdate(
        hosts, {keywordId, 123, token.Value(), Campaign().campaignId, Item().adGroupId});
    EXPECT_TRUE(sent.Ok());
    EXPECT_EQ(server.Data().FindKeyword(keywordId)->maxPriceFen, 123);
}

TEST_F(BackOfficeCalls, AnEmptyListIsDataNotAFailure) {
    test::SignInOverHttp(server);
    server.Data().SetCampaigns({});
    const auto campaigns = FetchCampaigns(hosts);
    ASSERT_TRUE(campaigns.Ok());
    EXPECT_TRUE(campaigns.Value().empty());
}

// There is no sign-in here, so every call must fail as NotSignedIn, the bid update with its
// made-up token included. The call's name labels any failing check.
TEST_F(BackOfficeCalls, WithoutASessionEveryCallSaysNotSignedIn) {
    for (const NamedCall& c : EveryCall("some-token"))
        EXPECT_EQ(c.call(), CallFailure::NotSignedIn) << c.name;
}

TEST_F(BackOfficeCalls, WhenNothingAnswersEveryCallSaysUnreachable) {
    test::SignInOverHttp(server);
    // The calls are built while the server still runs, and each must report Unreachable once it
    // has stopped.
    const auto calls = EveryCall("some-token");
    server.Stop();
    for (const NamedCall& c : calls)
        EXPECT_EQ(c.call(), CallFailure::Unreachable) << c.name;
}

TEST_F(BackOfficeCalls, ABidUpdateTellsItsOutcomesApart) {
    test::SignInOverHttp(server);
    const std::string token = FetchLoginToken(hosts).Value();
    const std::string keywordId = Item().keywords[0].keywordId;
    // Each attempt bids one more than the stored price, so any update that got through would show
    // in the final check.
    const long long stored = server.Data().FindKeyword(keywordId)->maxPriceFen;
    const auto send = [&](const std::string& withToken, const std::string& keyword) {
        return FailureOf(SendBidUpdate(
            hosts, {keyword, stored + 1, withToken, Campaign().campaignId, Item().adGroupId}));
    };
    EXPECT_EQ(send("stale-token", keywordId), CallFailure::NotSignedIn);
    EXPECT_EQ(send(token, "1"), CallFailure::Refused); // the failure answer for an unknown id
    // A 500 status counts as Refused, while the reset connection set next counts as Unreachable.
    server.SetFault("/bidword/updatePrice.htm", sim::Fault::ErrorStatus(500));
    EXPECT_EQ(send(token, keywordId), CallFailure::Refused);
    server.SetFault("/bidword/updatePrice.htm", sim::Fault::Reset());
    EXPECT_EQ(send(token, keywordId), CallFailure::Unreachable);
    // None of the four attempts changed the stored price.
    EXPECT_EQ(server.Data().FindKeyword(keywordId)->maxPriceFen, stored);
}

// The three bids go out in the order 0, 2, 1, and each keyword still gets its own price.
TEST_F(BackOfficeCalls, SeveralKeywordsInOneUpdateAreEachStored) {
    test::SignInOverHttp(server);
    const std::string token = FetchLoginToken(hosts).Value();
    const auto& keywords = Item().keywords;
    ASSERT_GE(keywords.size(), 3u);
    // The keyword checked here is index 3 when there are more than three keywords. With exactly
    // three it wraps to 3 % 3 = 0, a keyword this update changes, which is why the check below is
    // guarded.
    const long long untouched = keywords[3 % keywords.size()].maxPriceFen;
    // Clearing the request log makes the count below cover only this update.
    server.ForgetRequests();
    const auto sent = SendBidUpdates(
        hosts,
        {{{keywords[0].keywordId, 101}, {keywords[2].keywordId, 303}, {keywords[1].keywordId, 202}},
         token,
         Campaign().campaignId,
         Item().adGroupId});
    EXPECT_TRUE(sent.Ok());
    EXPECT_EQ(server.RecentRequests().size(), 1u) << "one request for the three";
    EXPECT_EQ(server.Data().FindKeyword(keywords[0].keywordId)->maxPriceFen, 101);
    EXPECT_EQ(server.Data().FindKeyword(keywords[1].keywordId)->maxPriceFen, 202);
    EXPECT_EQ(server.Data().FindKeyword(keywords[2].keywordId)->maxPriceFen, 303);
    if (keywords.size() > 3) {
        EXPECT_EQ(server.Data().FindKeyword(keywords[3].keywordId)->maxPriceFen, untouched);
    }
}

// A list the back office would not take whole, or a value that must not go into the body,
// sends nothing: not even the keywords of the list that are fine.
TEST_F(BackOfficeCalls, SeveralKeywordsThatCannotGoOutAreNeverSent) {
    // The empty token is refused as NotSignedIn and every other case as InvalidValue. The request
    // log is cleared for each case, so each case on its own must send nothing.
    test::SignInOverHttp(server);
    const std::string token = FetchLoginToken(hosts).Value();
    const std::string keywordId = Item().keywords[0].keywordId;
    const long long stored = server.Data().FindKeyword(keywordId)->maxPriceFen;
    // This is one entry over the limit, all for the same keyword, so the limit counts entries even
    // when a keyword repeats.
    const std::vector<KeywordBid> tooMany(kMaxKeywordsPerBidUpdate + 1, KeywordBid{keywordId, 88});
    const struct {
        const char* what;
        std::vector<KeywordBid> bids;
        std::string token;
        CallFailure failure;
    } cases[] = {
        {"no token", {{keywordId, 88}}, "", CallFailure::NotSignedIn},
        {"an empty list", {}, token, CallFailure::InvalidValue},
        {"one keyword over the most a request carries", tooMany, token, CallFailure::InvalidValue},
        {"a bad id after a good one",
         {{keywordId, 88}, {keywordId + "&bid=9999", 88}},
         token,
         CallFailure::InvalidValue},
        {"an empty id last", {{keywordId, 88}, {"", 88}}, token, CallFailure::InvalidValue},
        {"a token with a field", {{keywordId, 88}}, token + "&x=1", CallFailure::InvalidValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.ForgetRequests();
        EXPECT_EQ(FailureOf(SendBidUpdates(
                      hosts, {c.bids, c.token, Campaign().campaignId, Item().adGroupId})),
                  c.failure);
        EXPECT_TRUE(server.RecentRequests().empty());
    }
    EXPECT_EQ(server.Data().FindKeyword(keywordId)->maxPriceFen, stored);

    // The most a request carries goes out.
    const std::vector<KeywordBid> most(kMaxKeywordsPerBidUpdate, KeywordBid{keywordId, 88});
    // Exactly the limit, again one keyword repeated, is accepted and stores 88.
    EXPECT_TRUE(SendBidUpdates(hosts, {most, token, Campaign().campaignId, Item().adGroupId}).Ok());
    EXPECT_EQ(server.Data().FindKeyword(keywordId)->maxPriceFen, 88);
}

// A keyword id, campaign id or ad-group id that is not all digits, or a token with a field
// separator or quote, would add fields of its own to the body or the query: nothing is sent.
TEST_F(BackOfficeCalls, AnIdOrTokenThatWouldAddFieldsIsNeverSent) {
    // Each case slips a separator, a quote or a JSON break-out into one value. The check must
    // happen before any request, so the log stays empty and the stored price is unchanged.
    test::SignInOverHttp(server);
    const std::string token = FetchLoginToken(hosts).Value();
    const std::string keywordId = Item().keywords[0].keywordId;
    const long long stored = server.Data().FindKeyword(keywordId)->maxPriceFen;
    const std::string campaignId = Campaign().campaignId;
    const std::string adGroupId = Item().adGroupId;
    const std::string spoofedKeyword = keywordId + "&bid=9999";
    const struct {
        const char* what;
        std::function<std::optional<CallFailure>()> call;
    } cases[] = {
        {"a keyword id with a field",
         [&] {
             return FailureOf(
                 SendBidUpdate(hosts, {spoofedKeyword, 88, token, campaignId, adGroupId}));
         }},
        {"a keyword id leaving its JSON string",
         [&] {
             return FailureOf(SendBidUpdate(hosts, {keywordId + R"(","maxPrice":9999,"x":")", 88,
                                                    token, campaignId, adGroupId}));
         }},
        {"an empty keyword id",
         [&] {
             return FailureOf(SendBidUpdate(hosts, {"", 88, token, campaignId, adGroupId}));
         }},
        {"a token with a field",
         [&] {
             return FailureOf(
                 SendBidUpdate(hosts, {keywordId, 88, token + "&x=1", campaignId, adGroupId}));
         }},
        {"a campaign id in the bid update",
         [&] {
             // An already percent-encoded separator is refused as well, because the id is judged
             // on its characters and not only on raw separators.
             return FailureOf(
                 SendBidUpdate(hosts, {keywordId, 88, token, campaignId + "%26x", adGroupId}));
         }},
        {"an ad-group id in the bid update",
         [&] {
             return FailureOf(
                 SendBidUpdate(hosts, {keywordId, 88, token, campaignId, adGroupId + "&x"}));
         }},
        {"a campaign id in the item list",
         [&] { return FailureOf(FetchPromotedItems(hosts, campaignId + "\"x")); }},
        {"an ad-group id in the keyword list",
         [&] { return FailureOf(FetchKeywords(hosts, campaignId, adGroupId + "&queryWord=a")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.ForgetRequests();
        EXPECT_EQ(c.call(), CallFailure::InvalidValue);
        EXPECT_TRUE(server.RecentRequests().empty());
    }
    EXPECT_EQ(server.Data().FindKeyword(keywordId)->maxPriceFen, stored);
}

} // namespace
} // namespace dalmiro
