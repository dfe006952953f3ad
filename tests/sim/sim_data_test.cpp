// The built-in and generated data hold what the client needs to tell records apart.
#include "sim/sim_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace dalmiro::sim {
namespace {

// The campaign id as the client's campaign table holds it: a positive signed 64-bit number
// written in digits only; nothing for anything else.
std::optional<std::int64_t> ClientCampaignId(const std::string& digits) {
    std::int64_t id = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, id);
    const bool digitsOnly = digits.find_first_not_of("0123456789") == std::string::npos;
    if (digits.empty() || !digitsOnly || error != std::errc{} || stop != end || id <= 0)
        return std::nullopt;
    return id;
}

// Ids the back office hands out must be unique, campaign ids must be what the client's 64-bit
// campaign table takes, and every bid must be a positive number of fen.
void ExpectUsable(const std::vector<SimCampaign>& campaigns) {
    std::set<std::string> campaignIds, adGroupIds, itemIds, keywordIds;
    for (const SimCampaign& c : campaigns) {
        EXPECT_TRUE(campaignIds.insert(c.campaignId).second) << c.campaignId;
        EXPECT_TRUE(ClientCampaignId(c.campaignId).has_value()) << c.campaignId;
        for (const SimItem& item : c.items) {
            EXPECT_TRUE(adGroupIds.insert(item.adGroupId).second) << item.adGroupId;
            EXPECT_TRUE(itemIds.insert(item.itemId).second) << item.itemId;
            EXPECT_EQ(item.imgUrl.front(), '/');
            for (const SimKeyword& k : item.keywords) {
                EXPECT_TRUE(keywordIds.insert(k.keywordId).second) << k.keywordId;
                EXPECT_GT(k.maxPriceFen, 0);
            }
        }
    }
}

TEST(SimDataModel, ClientCampaignIdTakesWhatTheClientsTableHolds) {
    const struct {
        const char* digits;
        std::optional<std::int64_t> id;
    } cases[] = {
        {"30118201", 30118201},
        {"5030118203", 5030118203},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(ClientCampaignId(c.digits), c.id);
    }
}

TEST(SimDataModel, DefaultAndGeneratedDataAreUsable) {
    ExpectUsable(DefaultCampaigns());
    // One default campaign needs more than 32 bits, so the client's 64-bit ids are exercised.
    const std::vector<SimCampaign> defaults = DefaultCampaigns();
    EXPECT_TRUE(std::any_of(defaults.begin(), defaults.end(), [](const SimCampaign& c) {
        return ClientCampaignId(c.campaignId).value_or(0) >
               std::numeric_limits<std::uint32_t>::max();
    }));
    std::vector<SimCampaign> generated = GeneratedCampaigns(10, 20, 30);
    ASSERT_EQ(generated.size(), 10u);
    EXPECT_EQ(generated[9].items.size(), 20u);
    EXPECT_EQ(generated[9].items[19].keywords.size(), 30u);
    ExpectUsable(generated);
}

TEST(SimDataModel, ResetRestoresTheDefaults) {
    SimData data;
    const SimKeyword keyword = data.Campaigns()[0].items[0].keywords[0];
    data.SetBid(keyword.keywordId, keyword.maxPriceFen + 1);
    data.SetCampaigns({});
    data.SetItemCount("连衣裙", 7);
    data.SetAnnouncedVersion("9.9");
    data.Reset();
    EXPECT_EQ(data.FindKeyword(keyword.keywordId)->maxPriceFen, keyword.maxPriceFen);
    EXPECT_EQ(data.ItemCount("连衣裙"), DerivedItemCount("连衣裙"));
    EXPECT_EQ(data.Notice().version, "1.5");
}

TEST(SimDataModel, FactsFollowTheKeywordOnly) {
    EXPECT_EQ(DerivedRelatedWords("连衣裙"), DerivedRelatedWords("连衣裙"));
    EXPECT_NE(DerivedRelatedWords("连衣裙"), DerivedRelatedWords("长裙"));
    for (const std::string& word : DerivedRelatedWords("雪纺")) {
        EXPECT_NE(word, "雪纺雪纺") << "no attribute the keyword already holds";
    }
    EXPECT_TRUE(DerivedRelatedWords("").empty());
    EXPECT_TRUE(DerivedSuggestions("").empty());
    EXPECT_EQ(DerivedItemCount(""), 0);
    EXPECT_EQ(DerivedMarketDays("").size(), 7u);
}

// The keywords whose records the program shows: the default campaigns' keywords, a seed and its
// related words, and the empty keyword.
std::vector<std::string> ShownKeywords() {
    std::vector<std::string> keywords = {"", "连衣裙", "T恤"};
    for (const SimCampaign& campaign : DefaultCampaigns())
        for (const SimItem& item : campaign.items)
            for (const SimKeyword& keyword : item.keywords)
                keywords.push_back(keyword.word);
    for (const std::string& related : DerivedRelatedWords("连衣裙"))
        keywords.push_back(related);
    return keywords;
}

// Every field of a market record, and every figure of a related word, differs from the others of
// its record, so that a column showing the wrong field shows a wrong figure.
TEST(SimDataModel, EveryFieldOfARecordHasAValueOfItsOwn) {
    for (const std::string& keyword : ShownKeywords()) {
        SCOPED_TRACE(keyword);
        for (const SimMarketDay& d : DerivedMarketDays(keyword)) {
            const std::set<long long> values = {d.impression,  d.click, d.price,   d.ctr,
                                                d.competition, d.cvr,   d.avgPrice};
            EXPECT_EQ(values.size(), 7u);
        }
        for (const SimRelatedWord& w : DerivedRelatedWordFigures(keyword)) {
            const std::set<std::string> figures = {w.pv,  w.click, w.avgPrice,    w.competition,
                                                   w.ctr, w.cvr,   w.avgPriceYuan};
            EXPECT_EQ(figures.size(), 7u) << w.word;
        }
    }
}

// The figures read as a back office's report would: click-through and conversion rates of a few
// percent, prices in fen, counts of at least one and no more clicks than impressions.
TEST(SimDataModel, FiguresReadAsABackOfficeReportsThem) {
    const struct {
        const char* field;
        long long SimMarketDay::*member;
        long long lowest;
        long long highest;
    } bounds[] = {
        {"ctr (percent)", &SimMarketDay::ctr, 1, 19},
        {"cvr (percent)", &SimMarketDay::cvr, 1, 19},
        {"price (fen)", &SimMarketDay::price, 10, 1'000},
        {"avgPrice (fen)", &SimMarketDay::avgPrice, 10, 1'000},
        {"competition", &SimMarketDay::competition, 1, 100'000},
        {"impression", &SimMarketDay::impression, 1, 10'000'000},
    };
    for (const std::string& keyword : ShownKeywords()) {
        SCOPED_TRACE(keyword);
        for (const SimMarketDay& d : DerivedMarketDays(keyword)) {
            for (const auto& b : bounds) {
                EXPECT_GE(d.*b.member, b.lowest) << b.field;
                EXPECT_LE(d.*b.member, b.highest) << b.field;
            }
            EXPECT_LE(d.click, d.impression);
        }
        for (const SimRelatedWord& w : DerivedRelatedWordFigures(keyword)) {
            SCOPED_TRACE(w.word);
            for (const std::string& rate : {w.ctr, w.cvr}) {
                EXPECT_GT(std::stod(rate), 0) << rate;
                EXPECT_LT(std::stod(rate), 20) << rate;
            }
            EXPECT_LE(std::stoll(w.click), std::stoll(w.pv));
        }
    }
}

// A figure that another field of its day holds moves aside while the days' total stays, so the
// seven-day average (and a grade computed from it) is what it was. Each day below is
// {ctr, cvr, competition}, newest first; the ctr is kept apart from the other two.
TEST(SimDataModel, KeepFieldApartMovesUnitsBetweenDays) {
    const struct {
        const char* name;
        std::vector<std::array<long long, 3>> days;
        std::vector<long long> ctr; // afterwards
    } cases[] = {
        {"the oldest day gives the unit back", {{3, 3, 20}, {5, 2, 20}, {6, 2, 20}}, {4, 5, 5}},
        {"a day whose lower figure is taken does not give",
         {{3, 3, 20}, {5, 2, 20}, {6, 5, 20}},
         {4, 4, 6}},
        {"a figure of 1 does not give", {{3, 3, 20}, {4, 9, 20}, {1, 9, 20}}, {4, 3, 1}},
        {"a day climbs past two taken figures and gets both units back",
         {{3, 3, 4}, {7, 1, 20}, {8, 1, 20}},
         {5, 7, 6}},
        {"an older day moves too, the newest giving last",
         {{5, 1, 20}, {2, 2, 20}, {9, 1, 20}},
         {5, 3, 8}},
        {"with no day to give, the total grows by the least",
         {{1, 1, 20}, {1, 9, 20}, {2, 1, 20}},
         {2, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SimMarketDay> days;
        for (const auto& [ctr, cvr, competition] : c.days)
            days.push_back({.ctr = ctr, .competition = competition, .cvr = cvr});
        KeepFieldApart(days, &SimMarketDay::ctr, {&SimMarketDay::cvr, &SimMarketDay::competition});
        std::vector<long long> ctr;
        for (const SimMarketDay& d : days) {
            ctr.push_back(d.ctr);
            EXPECT_NE(d.ctr, d.cvr);
            EXPECT_NE(d.ctr, d.competition);
        }
        EXPECT_EQ(ctr, c.ctr);
    }
}

// Enough distinct words for a deep mining run, completions that differ in letter case only, and
// the service's markup in both spellings.
TEST(SimDataModel, MiningWordsAreManyDistinctAndSpelledAsTheServiceDoes) {
    const std::vector<std::string> related = DerivedRelatedWords("连衣裙");
    EXPECT_EQ(related.size(), 24u);
    EXPECT_EQ(std::set<std::string>(related.begin(), related.end()).size(), related.size());
    std::set<std::string> completions;
    std::set<std::string> markup;
    for (const std::string& word : related) {
        for (const SimSuggestion& s : DerivedSuggestions(word)) {
            completions.insert(s.typed + s.highlighted);
            markup.insert(s.open + s.close);
        }
    }
    EXPECT_EQ(completions.size(), related.size() * 10) << "every completion differs";
    EXPECT_TRUE(std::any_of(related.begin(), related.end(), [&](const std::string& word) {
        return completions.contains(word + "ins风") && completions.contains(word + "INS风");
    }));
    EXPECT_EQ(markup, (std::set<std::string>{"<B><\\/B>", "<b><\\/b>"}));
}

} // namespace
} // namespace dalmiro::sim
