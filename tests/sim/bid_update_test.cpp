// Bid updates sent the way the client sends them change the bid the next keyword list shows;
// invalid updates change nothing.
#include "sim_fixture.h"

#include "client/reply_patterns.h"

namespace dalmiro::sim::test {
namespace {

// The client's form body, byte for byte: one object per keyword id and the text standing where
// its bid goes.
std::string ClientBody(const std::vector<std::pair<std::string, std::string>>& bids,
                       const std::string& token, const std::string& campaignId,
                       const std::string& adGroupId) {
    std::string keywords;
    for (const auto& [keywordId, price] : bids) {
        // The separator "%2C" (an encoded comma) goes before every object except the first, so two
        // bids give "{…}%2C{…}". The price is spliced in without quotes, so "abc" arrives as a
        // bare token and an empty price leaves nothing after "maxPrice":.
        keywords += (keywords.empty() ? "" : "%2C") + std::string("%7B%22keywordId%22%3A%22") +
                    keywordId + "%22%2C%22maxPrice%22%3A" + price +
                    "%2C%22isDefaultPrice%22%3A0%7D";
    }
    // The objects are wrapped in an encoded JSON array. The _referer value carries the campaign
    // and ad group ids, as the client's own request does.
    return "keywords=%5B" + keywords + "%5D&sla=json&isAjaxRequest=true&token=" + token +
           "&_referer=%2Fcampaigns%2Fstandards%2Fadgroups%2Fitems%2Fdetail%3Ftab%3Dbidword%26"
           "campaignId%3D" +
           campaignId + "%26" + "adGroupId%3D" + adGroupId;
}

class BidUpdate : public SimFixture {
  protected:
    // ListedBids and Update both send cookie and token, so SignIn has to run before any test body.
    void SetUp() override {
        SimFixture::SetUp();
        SignIn();
        // These are copies taken at setup, and later updates leave them as they are. That is why
        // item.keywords[i].maxPriceFen can stand for a keyword's bid before a test changed it.
        campaign = server.Data().Campaigns()[0];
        item = campaign.items[0];
    }

    // keyword id → bid in fen, as the keyword list reads.
    std::map<std::string, std::string> ListedBids() {
        std::map<std::string, std::string> bids;
        // The query is empty, so the list should cover the ad group's keywords. Each match gives
        // the bid in m[1] and the id in m[2]. If an id repeats, its later match wins, and map
        // order makes comparisons independent of page order.
        for (const auto& m : MatchGroups(patterns::kKeywords,
                                         Get("/bidword/list.htm?campaignId=" + campaign.campaignId +
                                                 "&adGroupId=" + item.adGroupId + "&queryWord=",
                                             cookie)
                                             .body)) {
            bids[m[2]] = m[1];
        }
        return bids;
    }

    HttpResult Update(const std::string& keywordId, const std::string& price) {
        // A single bid is sent as a one-element list, with the same body shape as a batch.
        return Update({{keywordId, price}});
    }
    HttpResult Update(const std::vector<std::pair<std::string, std::string>>& bids) {
        return Post("/bidword/updatePrice.htm",
                    ClientBody(bids, token, campaign.campaignId, item.adGroupId), cookie);
    }

    SimCampaign campaign;
    SimItem item;
};

TEST_F(BidUpdate, ChangesTheBidInTheNextKeywordList) {
    const SimKeyword& target = item.keywords[1];
    std::map<std::string, std::string> before = ListedBids();
    // 150 is sent as fen, the same unit the list and maxPriceFen use.
    HttpResult r = Update(target.keywordId, "150");
    EXPECT_NE(r.body.find(R"("success":true)"), std::string::npos) << r.body;
    std::map<std::string, std::string> after = ListedBids();
    EXPECT_EQ(after[target.keywordId], "150");
    // Copying the old bid back into the target's entry lets one whole-map comparison prove that
    // only the target changed.
    after[target.keywordId] = before[target.keywordId];
    EXPECT_EQ(after, before) << "other keywords keep their bids";
    // This checks the stored value as well as the page, as an integer number of fen.
    EXPECT_EQ(server.Data().FindKeyword(target.keywordId)->maxPriceFen, 150);

    // A second update to a low bid of 5 shows that updates can repeat and that small positive bids
    // are accepted.
    Update(target.keywordId, "5");
    EXPECT_EQ(ListedBids()[target.keywordId], "5");
}

TEST_F(BidUpdate, InvalidUpdatesFailAndChangeNothing) {
    const std::string id = item.keywords[0].keywordId;
    struct Case {
        std::string name;
        std::string keywordId;
        std::string price;
        // In these cases, 604 is the code for a keyword id that can't be used and 605 for a price
        // that is refused.
        std::string code;
    } cases[] = {
        {"unknown keyword", "1", "150", "604"},
        {"empty keyword id", "", "150", "604"},
        {"missing price", id, "", "605"},
        {"zero price", id, "0", "605"},
        {"negative price", id, "-5", "605"},
        {"price with decimals", id, "1.5", "605"},
        {"price in words", id, "abc", "605"},
        {"price too long", id, "99999999999999999999", "605"},
    };
    // The snapshot is taken once and compared after all eight cases, so no single refused case may
    // have stored anything.
    const std::map<std::string, std::string> before = ListedBids();
    for (const Case& c : cases) {
        HttpResult r = Update(c.keywordId, c.price);
        EXPECT_NE(r.body.find(R"("success":false)"), std::string::npos) << c.name;
        EXPECT_NE(r.body.find("\"code\":\"" + c.code + "\""), std::string::npos)
            << c.name << ": " << r.body;
    }
    EXPECT_EQ(ListedBids(), before);
}

// An empty array, with no sla, isAjaxRequest or _referer fields, gets code 603 rather than the
// per-keyword codes.
TEST_F(BidUpdate, BodyWithoutKeywordsFails) {
    HttpResult r = Post("/bidword/updatePrice.htm", "keywords=%5B%5D&token=" + token, cookie);
    EXPECT_NE(r.body.find(R"("code":"603")"), std::string::npos);
}

TEST_F(BidUpdate, SeveralKeywordsInOneUpdateAreEachStored) {
    ASSERT_GE(item.keywords.size(), 3u);
    const std::map<std::string, std::string> before = ListedBids();
    // The request lists the keywords in the order 2, 0, 1 so the test shows that each bid is
    // stored by id and not by position. Keyword i should end at 300+i: index 2 → "302".
    HttpResult r = Update({{item.keywords[2].keywordId, "302"},
                           {item.keywords[0].keywordId, "300"},
                           {item.keywords[1].keywordId, "301"}});
    EXPECT_NE(r.body.find(R"("success":true)"), std::string::npos) << r.body;
    std::map<std::string, std::string> expected = before;
    for (int i = 0; i < 3; ++i)
        expected[item.keywords[i].keywordId] = std::to_string(300 + i);
    EXPECT_EQ(ListedBids(), expected);
}

// A request is taken whole or refused whole: an unknown keyword id among known ones gets the
// failure answer, naming each refused id, and none of the request's bids is stored.
TEST_F(BidUpdate, UnknownKeywordsRefuseTheWholeRequest) {
    const std::string known = item.keywords[0].keywordId;
    const std::string alsoKnown = item.keywords[1].keywordId;
    const std::map<std::string, std::string> before = ListedBids();
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> bids;
        std::vector<std::string> refused;
    } cases[] = {
        {"unknown in the middle", {{known, "77"}, {"1", "88"}, {alsoKnown, "99"}}, {"1"}},
        {"unknown first", {{"2", "88"}, {known, "77"}}, {"2"}},
        {"two unknown", {{"3", "88"}, {known, "77"}, {"4", "66"}}, {"3", "4"}},
        {"an empty id", {{known, "77"}, {"", "88"}}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResult r = Update(c.bids);
        // The failure flag and code 604 must appear next to each other, in this order, in the
        // reply.
        EXPECT_NE(r.body.find(R"("success":false,"code":"604")"), std::string::npos) << r.body;
        std::vector<std::string> named;
        // The id is captured as \d* so that an empty refused id still produces one entry. The
        // names are compared in reply order with the request order of the unknown ids.
        for (const auto& m : MatchGroups(R"re(\{"keywordId":"(\d*)","code":"604"\})re", r.body))
            named.push_back(m[0]);
        EXPECT_EQ(named, c.refused) << r.body;
        // The known id must not appear anywhere in the reply, not only in the refused list.
        EXPECT_EQ(r.body.find(known), std::string::npos) << "a known id is not named";
        EXPECT_EQ(ListedBids(), before);
    }
    // A bad bid beside good ones refuses the request too.
    HttpResult r = Update({{known, "77"}, {alsoKnown, "0"}});
    // A zero bid still gives 605 when it comes after a valid entry, and the valid entry's 77 is
    // not stored either.
    EXPECT_NE(r.body.find(R"("code":"605")"), std::string::npos) << r.body;
    EXPECT_EQ(ListedBids(), before);
}

TEST_F(BidUpdate, OneBadEntryLeavesTheOthersUnchanged) {
    const SimKeyword& good = item.keywords[0];
    // Raw JSON with no isDefaultPrice field, encoded with EncodeAll instead of ClientBody, shows
    // the refusal doesn't depend on the client's exact byte layout.
    std::string keywords = "[{\"keywordId\":\"" + good.keywordId +
                           "\",\"maxPrice\":77},{\"keywordId\":\"1\",\"maxPrice\":88}]";
    HttpResult r = Post("/bidword/updatePrice.htm",
                        "keywords=" + EncodeAll(keywords) + "&token=" + token, cookie);
    EXPECT_NE(r.body.find(R"("success":false)"), std::string::npos);
    // good.maxPriceFen is the setup-time copy, so it is the bid from before the request.
    EXPECT_EQ(ListedBids()[good.keywordId], std::to_string(good.maxPriceFen));
}

TEST_F(BidUpdate, RefusedWithoutSessionOrToken) {
    const SimKeyword& target = item.keywords[0];
    const std::string body =
        ClientBody({{target.keywordId, "199"}}, "", campaign.campaignId, item.adGroupId);
    // Both replies are ignored; only the keyword list read afterwards decides the test.
    Post("/bidword/updatePrice.htm", body, cookie); // empty token
    Post("/bidword/updatePrice.htm",
         ClientBody({{target.keywordId, "199"}}, token, campaign.campaignId,
                    item.adGroupId)); // no cookie
    // The list is read with the signed-in cookie, so the bid it shows is the one stored on the
    // server.
    EXPECT_EQ(ListedBids()[target.keywordId], std::to_string(target.maxPriceFen));
}

} // namespace
} // namespace dalmiro::sim::test
