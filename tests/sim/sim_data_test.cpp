// The built-in and generated data hold what the client needs to tell records apart.
#include "sim/sim_data.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Every field of a market record, and every figure of a related word, differs from the others of
// its record, so that a column showing the wrong field shows a wrong figure.
TEST(SimDataModel, EveryFieldOfARecordHasAValueOfItsOwn) {
    std::vector<std::string> keywords = {"", "连衣裙", "T恤"};
    for (const SimCampaign& campaign : DefaultCampaigns())
        for (const SimItem& item : campaign.items)
            for (const SimKeyword& keyword : item.keywords)
                keywords.push_back(keyword.word);
    for (const std::string& related : DerivedRelatedWords("连衣裙"))
        keywords.push_back(related);
    for (const std::string& keyword : keywords) {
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
