// The back office's replies, read with the client's own patterns, yield the records the data
// model holds.
#include "sim_fixture.h"

#include "client/reply_patterns.h"
#include "sim/sim_text.h"

namespace dalmiro::sim::test {
namespace {

// The query is URL-encoded JSON: page 1 of size 200, an empty title and state, and the campaign
// id.
std::string AdGroupQuery(const std::string& campaignId) {
    // Exactly as the client writes it.
    return "/adgroup/adGroupList.htm?queryVO=%7B%22pageNumber%22%3A1%2C%22pageSize%22%3A200%2C"
           "%22queryTitle%22%3A%22%22%2C%22queryState%22%3A%22%22%2C%22campaignId%22%3A%22" +
           campaignId + "%22%7D";
}

std::string KeywordQuery(const std::string& campaignId, const std::string& adGroupId) {
    // An empty `queryWord` lists every keyword of the group. A filled one narrows the list, as the
    // edge-case test shows.
    return "/bidword/list.htm?campaignId=" + campaignId + "&adGroupId=" + adGroupId + "&queryWord=";
}

std::string MarketTarget(const std::string& keyword) {
    // The keyword goes inside an encoded JSON array, with a fixed seven-day range.
    return "/report/getMarketAnalysis.htm?bidwordstr=%5B%22" + EncodeAll(keyword) +
           "%22%5D&startDate=2026-12-3&endDate=2026-12-9";
}

// The text as the body of a string in ASCII-only JSON.
std::string AsciiBody(const std::string& text) {
    // The text is quoted, escaped and made ASCII-only, and then `substr` drops the first and last
    // characters (the quotes). What remains is the text an ASCII-only reply holds between its
    // quotes.
    const std::string quoted = AsciiJson("\"" + JsonEscape(text) + "\"");
    return quoted.substr(1, quoted.size() - 2);
}

class BackOfficeContract : public SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        // Each test starts signed in, with `cookie` and `token` set.
        SignIn();
    }
    std::string MarketBody(const std::string& keyword) {
        return "_referer=/tools/insight/queryresult?kws=%5B%22" + EncodeAll(keyword) +
               "%22%5D&isAjaxRequest=true&sla=json&token=" + token;
    }
};

TEST_F(BackOfficeContract, LoginInformationCarriesTheSessionTokenBeforeOperName) {
    HttpResult r = Get("/bpenv/getLoginUserInfo.htm", cookie);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(Between(r.body, patterns::kTokenLeft, patterns::kTokenLeft, patterns::kTokenRight),
              token);
    // An empty token would make the match above hold trivially, so this check keeps the test
    // meaningful.
    EXPECT_FALSE(token.empty());
}

TEST_F(BackOfficeContract, FixedTokenIsIssuedByteForByte) {
    server.Data().SetFixedToken("a-b_c.d~9");
    // A fresh sign-in is needed so that the new session carries the fixed token. Its punctuation
    // must come back unchanged.
    SignIn();
    HttpResult r = Get("/bpenv/getLoginUserInfo.htm", cookie);
    EXPECT_EQ(Between(r.body, patterns::kTokenLeft, patterns::kTokenLeft, patterns::kTokenRight),
              "a-b_c.d~9");
}

TEST_F(BackOfficeContract, CampaignListYieldsEveryCampaignInOrder) {
    HttpResult r = Get("/campaign/getCampaignDetailInfo.htm?type=0", cookie);
    auto matches = MatchGroups(patterns::kCampaigns, r.body);
    // The default data has four campaigns, and one of them has a longer id and a title with
    // escaped quotes.
    ASSERT_EQ(matches.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"30118201", "夏季连衣裙推广"},
        {"30118202", "韩版女装日常推广"},
        // The title 碎花长裙"清仓",夏季专场 is sent escaped; the group holds it whole, with its
        // escapes as written.
        {"5030118203", R"(碎花长裙\"清仓\",夏季专场)"},
        {"30118204", "新品测款计划"},
    };
    EXPECT_EQ(matches, expected);
}

TEST_F(BackOfficeContract, ReplacedCampaignListIsServed) {
    struct Case {
        int campaigns;
    } cases[] = {{0}, {1}, {12}};
    for (const Case& c : cases) {
        server.Data().SetCampaigns(GeneratedCampaigns(c.campaigns, 1, 1));
        auto matches = MatchGroups(patterns::kCampaigns,
                                   Get("/campaign/getCampaignDetailInfo.htm?type=0", cookie).body);
        ASSERT_EQ(matches.size(), static_cast<std::size_t>(c.campaigns));
        auto campaigns = server.Data().Campaigns();
        // Matches must follow the order of `Campaigns()`, pairing each id with its own title.
        for (std::size_t i = 0; i < matches.size(); ++i) {
            EXPECT_EQ(matches[i][0], campaigns[i].campaignId);
            EXPECT_EQ(matches[i][1], campaigns[i].title);
        }
    }
}

TEST_F(BackOfficeContract, PromotedItemsOfEachCampaign) {
    for (const SimCampaign& campaign : server.Data().Campaigns()) {
        auto matches = MatchGroups(patterns::kPromotedItems,
                                   Get(AdGroupQuery(campaign.campaignId), cookie).body);
        ASSERT_EQ(matches.size(), campaign.items.size()) << campaign.campaignId;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const SimItem& item = campaign.items[i];
            // Groups come in the order ad group id, item id, title, image URL.
            EXPECT_EQ(matches[i][0], item.adGroupId);
            EXPECT_EQ(matches[i][1], item.itemId);
            // Titles whole, with their escapes as written.
            EXPECT_EQ(matches[i][2], JsonEscape(item.title));
            EXPECT_EQ(matches[i][3], item.imgUrl);
        }
    }
}

TEST_F(BackOfficeContract, ItemsOfUnknownCampaignAreNone) {
    // Only the match count is checked; an unknown campaign must yield no records.
    EXPECT_TRUE(
        MatchGroups(patterns::kPromotedItems, Get(AdGroupQuery("999"), cookie).body).empty());
}

TEST_F(BackOfficeContract, ItemPagesFollowPageNumberAndSize) {
    server.Data().SetCampaigns(GeneratedCampaigns(1, 5, 1));
    const std::string id = server.Data().Campaigns()[0].campaignId;
    // Page `number` of size `size` covers items (number-1)*size through number*size-1. Page 3 of
    // size 2 covers indices 4 and 5, and only index 4 exists among five items.
    auto page = [&](int number, int size) {
        return MatchGroups(patterns::kPromotedItems,
                           Get("/adgroup/adGroupList.htm?queryVO=" +
                                   EncodeAll("{\"pageNumber\":" + std::to_string(number) +
                                             ",\"pageSize\":" + std::to_string(size) +
                                             ",\"campaignId\":\"" + id + "\"}"),
                               cookie)
                               .body);
    };
    EXPECT_EQ(page(1, 200).size(), 5u);
    EXPECT_EQ(page(1, 2).size(), 2u);
    ASSERT_EQ(page(3, 2).size(), 1u);
    EXPECT_EQ(page(3, 2)[0][0], server.Data().Campaigns()[0].items[4].adGroupId);
    EXPECT_TRUE(page(4, 2).empty());
}

TEST_F(BackOfficeContract, KeywordListOfEachAdGroup) {
    for (const SimCampaign& campaign : server.Data().Campaigns()) {
        for (const SimItem& item : campaign.items) {
            auto matches =
                MatchGroups(patterns::kKeywords,
                            Get(KeywordQuery(campaign.campaignId, item.adGroupId), cookie).body);
            ASSERT_EQ(matches.size(), item.keywords.size()) << item.adGroupId;
            for (std::size_t i = 0; i < matches.size(); ++i) {
                EXPECT_EQ(matches[i][0], item.keywords[i].word);
                // The maximum price is matched as a whole number of fen, written in decimal.
                EXPECT_EQ(matches[i][1], std::to_string(item.keywords[i].maxPriceFen));
                EXPECT_EQ(matches[i][2], item.keywords[i].keywordId);
            }
        }
    }
}

TEST_F(BackOfficeContract, KeywordListEdgeCases) {
    SimCampaign campaign{"501", "测试计划", {}};
    campaign.items.push_back(MakeItem("501", 0, "空宝贝", {}));
    campaign.items.push_back(MakeItem("501", 1, "连衣裙宝贝", {"连衣裙", "雪纺连衣裙", "长裙"}));
    server.Data().SetCampaigns({campaign});
    const std::string emptyGroup = campaign.items[0].adGroupId;
    const std::string fullGroup = campaign.items[1].adGroupId;
    struct Case {
        std::string target;
        std::vector<std::string> words;
    } cases[] = {
        {KeywordQuery("501", emptyGroup), {}},
        {KeywordQuery("501", fullGroup), {"连衣裙", "雪纺连衣裙", "长裙"}},
        {KeywordQuery("502", fullGroup), {}}, // ad group of another campaign
        {"/bidword/list.htm?campaignId=501&adGroupId=" + fullGroup +
             "&queryWord=" + EncodeAll("连衣裙"),
         {"连衣裙", "雪纺连衣裙"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        for (const auto& m : MatchGroups(patterns::kKeywords, Get(c.target, cookie).body)) {
            words.push_back(m[0]);
        }
        EXPECT_EQ(words, c.words) << c.target;
    }
}

TEST_F(BackOfficeContract, RankingLookupListsTheAdsInOrder) {
    const std::string keyword = "连衣裙";
    auto matches = MatchGroups(
        patterns::kRankedAds,
        Get("/insight/doWhois.htm?bidword=" + EncodeAll(keyword) + "&queryAdType=0", cookie).body);
    std::vector<std::string> ids;
    for (const auto& m : matches) {
        ids.push_back(m[0]);
    }
    EXPECT_EQ(ids, server.Data().RankedAdIds(keyword));
    // The reply lists the server's ranked ids in order, no more and no fewer.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kRankedAdCount));
}

TEST_F(BackOfficeContract, MerchantItemShowsAtItsDerivedPosition) {
    // 半身裙 belongs to one promoted item only, so nothing competes for its place.
    const SimItem item = server.Data().Campaigns()[0].items[2];
    const std::string keyword = "半身裙";
    int expected = DerivedRankPosition(keyword, item.itemId);
    auto matches = MatchGroups(
        patterns::kRankedAds,
        Get("/insight/doWhois.htm?bidword=" + EncodeAll(keyword) + "&queryAdType=0", cookie).body);
    int found = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i][0] == item.itemId) {
            EXPECT_EQ(found, 0) << "item listed twice";
            // `found` is the 1-based position; a second match would trip the check above.
            found = static_cast<int>(i) + 1;
        }
    }
    EXPECT_EQ(found, expected);
}

TEST_F(BackOfficeContract, WithARankDriftEachLookUpPlacesTheItemLower) {
    const SimItem item = server.Data().Campaigns()[0].items[2];
    const std::string keyword = "半身裙"; // held by this item alone
    const auto lookUp = [&] {
        const auto matches = MatchGroups(
            patterns::kRankedAds,
            Get("/insight/doWhois.htm?bidword=" + EncodeAll(keyword) + "&queryAdType=0", cookie)
                .body);
        for (std::size_t i = 0; i < matches.size(); ++i)
            if (matches[i][0] == item.itemId)
                return static_cast<int>(i) + 1;
        return 0;
    };
    const int derived = DerivedRankPosition(keyword, item.itemId);
    ASSERT_GT(derived, 0);
    // With no drift, repeated look-ups return the same position.
    EXPECT_EQ(lookUp(), derived) << "no drift: every look-up the same";
    EXPECT_EQ(lookUp(), derived);
    server.Data().SetRankDrift(7);
    // From the top again once past the last ad.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(lookUp(), 1 + (derived - 1 + 7 * n) % kRankedAdCount) << n;
    server.Data().SetRankDrift(0);
    // Setting drift back to 0 restores the derived place.
    EXPECT_EQ(lookUp(), derived);
}

TEST_F(BackOfficeContract, RankingLookupServesASetList) {
    // A set list is served as given, duplicates included, with the repeated id at positions 2 and
    // 5.
    server.Data().SetRankedAdIds("长裙", {"11", "520001", "33", "44", "520001"});
    auto matches = MatchGroups(
        patterns::kRankedAds,
        Get("/insight/doWhois.htm?bidword=" + EncodeAll("长裙") + "&queryAdType=0", cookie).body);
    ASSERT_EQ(matches.size(), 5u);
    EXPECT_EQ(matches[1][0], "520001");
    EXPECT_EQ(matches[4][0], "520001");
}

TEST_F(BackOfficeContract, MarketAnalysisHasSevenDayRecords) {
    const std::string keyword = "雪纺连衣裙";
    HttpResult r = Post(MarketTarget(keyword), MarketBody(keyword), cookie);
    auto matches = MatchGroups(patterns::kMarketDays, r.body);
    std::vector<SimMarketDay> days = server.Data().MarketDays(keyword);
    ASSERT_EQ(matches.size(), 7u);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const SimMarketDay& d = days[i];
        const std::vector<std::string> expected = {
            std::to_string(d.impression),  std::to_string(d.price), std::to_string(d.ctr),
            std::to_string(d.competition), std::to_string(d.cvr),   std::to_string(d.avgPrice)};
        // Groups come in the order impression, price, CTR, competition, CVR, average price, and
        // day i matches `MarketDays()[i]`.
        EXPECT_EQ(matches[i], expected) << "day " << i + 1;
    }
    // Newest day first, from the requested range.
    EXPECT_NE(r.body.find(R"("date":"2026-12-09")"), std::string::npos);
    // The last day of the range appears in the body before the first day.
    EXPECT_LT(r.body.find("2026-12-09"), r.body.find("2026-12-03"));
}

TEST_F(BackOfficeContract, MarketAnalysisServesSetDays) {
    SimMarketDay day{1000, 20, 100, 2, 50, 20, 90};
    server.Data().SetMarketDays("长裙", {day, day, day});
    auto matches = MatchGroups(patterns::kMarketDays,
                               Post(MarketTarget("长裙"), MarketBody("长裙"), cookie).body);
    // The set days replace the generated seven, so three records come back.
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[2], (std::vector<std::string>{"1000", "100", "2", "50", "20", "90"}));
}

TEST_F(BackOfficeContract, RelatedWordsOfAKeyword) {
    const std::string keyword = "连衣裙";
    HttpResult r = Post(
        "/report/getRelatedBidwordList.htm?bidwordstr=" + EncodeAll(keyword) + "&theDate=2026-12-9",
        "_referer=/tools/insight/queryresult?kws=" + EncodeAll(keyword) +
            "&tab=tabs-category&start=&end=&isAjaxRequest=true&sla=json&token=" + token,
        cookie);
    std::vector<std::string> words;
    for (const auto& m : MatchGroups(patterns::kRelatedWords, r.body)) {
        words.push_back(m[0]);
    }
    EXPECT_EQ(words, server.Data().RelatedWords(keyword));
    // The default data holds 24 related words for this keyword, matched in the stored order.
    EXPECT_EQ(words.size(), 24u);
}

TEST_F(BackOfficeContract, RelatedWordsWithFigures) {
    const std::string keyword = "连衣裙";
    HttpResult r =
        Post("/insight/loadRelWord4Bidword.htm?bidword=" + EncodeAll(keyword),
             "sla=json&isAjaxRequest=true&token=" + token +
                 "&_referer=%2Ftools%2Finsight-old%2Fqueryresult?kws=" + EncodeAll(keyword) +
                 "&tab=tabs-category",
             cookie);
    auto matches = MatchGroups(patterns::kRelatedWordsWithFigures, r.body);
    auto words = server.Data().RelatedWordFigures(keyword);
    ASSERT_EQ(matches.size(), words.size());
    // An empty list would make the loop check nothing, so the test requires figures to exist.
    ASSERT_FALSE(words.empty());
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const SimRelatedWord& w = words[i];
        // Groups come in the order word, pv, click, average price, competition, CTR, CVR, average
        // price in yuan.
        EXPECT_EQ(matches[i],
                  (std::vector<std::string>{w.word, w.pv, w.click, w.avgPrice, w.competition, w.ctr,
                                            w.cvr, w.avgPriceYuan}));
    }
}

TEST_F(BackOfficeContract, EmptyKeywordHasNoRelatedWords) {
    HttpResult related = Post("/report/getRelatedBidwordList.htm?bidwordstr=&theDate=2026-12-9",
                              "token=" + token, cookie);
    HttpResult figures =
        Post("/insight/loadRelWord4Bidword.htm?bidword=", "token=" + token, cookie);
    // An empty keyword still gets a successful reply, just one without records.
    EXPECT_TRUE(related.body.find(R"("success":true)") != std::string::npos);
    EXPECT_TRUE(MatchGroups(patterns::kRelatedWords, related.body).empty());
    EXPECT_TRUE(MatchGroups(patterns::kRelatedWordsWithFigures, figures.body).empty());
}

TEST_F(BackOfficeContract, QuotesInDataAreEscapedNotBreakingRecords) {
    SimCampaign campaign{"601", "计划", {}};
    campaign.items.push_back(MakeItem("601", 0, "宝贝", {"a\"b", "c\\d", "e\\", "f"}));
    server.Data().SetCampaigns({campaign});
    auto matches = MatchGroups(patterns::kKeywords,
                               Get(KeywordQuery("601", campaign.items[0].adGroupId), cookie).body);
    ASSERT_EQ(matches.size(), 4u);
    // Quotes and backslashes come back escaped, as written in the body.
    EXPECT_EQ(matches[0][0], R"(a\"b)");
    EXPECT_EQ(matches[1][0], R"(c\\d)");
    // A trailing backslash is doubled, so it does not escape the closing quote and merge two
    // records.
    EXPECT_EQ(matches[2][0], R"(e\\)");
    EXPECT_EQ(matches[3][0], "f");
    // The last record still carries its own keyword id, so the earlier records did not absorb its
    // fields.
    EXPECT_EQ(matches[3][2], campaign.items[0].keywords[3].keywordId);
}

// Written in ASCII only, the replies hold the same records: every pattern finds them, the groups
// with their escapes as written.
TEST_F(BackOfficeContract, AsciiOnlyRepliesHoldTheSameRecords) {
    const SimCampaign campaign = server.Data().Campaigns()[0];
    const SimItem& item = campaign.items[0];
    const std::string keyword = item.keywords[0].word;
    const auto read = [&](std::string_view pattern, const HttpResult& reply) {
        // Every byte of each reply must be below 0x80.
        for (const unsigned char c : reply.body)
            EXPECT_LT(c, 0x80) << "ASCII only";
        return MatchGroups(pattern, reply.body);
    };
    server.Data().SetStyle(JsonStyle::AsciiOnly);
    const auto campaigns =
        read(patterns::kCampaigns, Get("/campaign/getCampaignDetailInfo.htm?type=0", cookie));
    const auto items =
        read(patterns::kPromotedItems, Get(AdGroupQuery(campaign.campaignId), cookie));
    const auto keywords =
        read(patterns::kKeywords, Get(KeywordQuery(campaign.campaignId, item.adGroupId), cookie));
    const auto days =
        read(patterns::kMarketDays, Post(MarketTarget(keyword), MarketBody(keyword), cookie));
    // The style is reset to plain before the last request, so the ASCII days are compared against
    // a plain reply. The numbers must match in both styles.
    server.Data().SetStyle(JsonStyle::Plain);

    ASSERT_EQ(campaigns.size(), server.Data().Campaigns().size());
    EXPECT_EQ(campaigns[0],
              (std::vector<std::string>{campaign.campaignId, AsciiBody(campaign.title)}));
    ASSERT_EQ(items.size(), campaign.items.size());
    EXPECT_EQ(items[0][3], AsciiBody(item.imgUrl));
    // In the ASCII style, the slashes of the image URL are escaped as \/.
    EXPECT_NE(items[0][3].find(R"(\/)"), std::string::npos);
    ASSERT_EQ(keywords.size(), item.keywords.size());
    EXPECT_EQ(keywords[0][0], AsciiBody(item.keywords[0].word));
    EXPECT_EQ(days, MatchGroups(patterns::kMarketDays,
                                Post(MarketTarget(keyword), MarketBody(keyword), cookie).body));
}

} // namespace
} // namespace dalmiro::sim::test
