// Names that JSON must escape, through every typed call that reads a name, against the substitute
// services over the real HTTP layer, with the services writing their JSON plainly and in ASCII
// only (a "/" as \/, every other character as \uXXXX): each name comes whole, as the merchant
// named it, in the program's GBK.
#include "keyword_tool_calls.h"

#include "client/campaign_list.h"
#include "client/keyword_list.h"
#include "client/login_info.h"
#include "client/promoted_item_list.h"
#include "client/related_word_figures.h"
#include "client/related_words.h"
#include "client/suggestions.h"

#include <gtest/gtest.h>

#include <functional>

namespace dalmiro {
namespace {

using test::kToken;
using EscapedNames = test::KeywordToolTest;

constexpr sim::JsonStyle kStyles[] = {sim::JsonStyle::Plain, sim::JsonStyle::AsciiOnly};

const char* StyleName(sim::JsonStyle style) {
    return style == sim::JsonStyle::Plain ? "plain JSON" : "ASCII-only JSON";
}

// The texts of a call's records; a failed call gives none.
template <typename T, typename TextOf>
std::vector<std::string> Shown(const CallResult<std::vector<T>>& result, TextOf textOf) {
    std::vector<std::string> shown;
    if (result.Ok())
        for (const T& record : result.Value())
            shown.push_back(GbkToUtf8(textOf(record)));
    return shown;
}

TEST_F(EscapedNames, ComeWholeThroughEveryCallThatReadsOne) {
    SignIn();
    const struct {
        const char* name;  // UTF-8, as the merchant named it
        const char* shown; // UTF-8 of the GBK the program shows
    } cases[] = {
        {R"(碎花长裙"清仓",夏季专场)", R"(碎花长裙"清仓",夏季专场)"},
        {R"(C:\夏季\)", R"(C:\夏季\)"},
        {R"(a\"b)", R"(a\"b)"},
        {R"("")", R"("")"},
        {"春/夏 新款", "春/夏 新款"},
        {"连衣裙\b\f\n\r\t", "连衣裙\b\f\n\r\t"},
        // Beyond U+FFFF (a surrogate pair in ASCII-only JSON); GBK lacks the character: one "?".
        {"裙😀", "裙?"},
        {"ก裙", "?裙"},
    };
    const std::string seed = "种子";
    const std::string campaignId = "601";
    for (const sim::JsonStyle style : kStyles) {
        server.Data().SetStyle(style);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(StyleName(style)) + ": " + c.name);
            sim::SimCampaign campaign{campaignId, c.name, {}};
            campaign.items.push_back(sim::MakeItem(campaignId, 0, c.name, {c.name}));
            const sim::SimItem item = campaign.items[0];
            server.Data().SetCampaigns({campaign});
            server.Data().SetRelatedWords(seed, {c.name});
            sim::SimRelatedWord related{c.name, "1", "2", "3", "4", "5", "6", "7"};
            server.Data().SetRelatedWordFigures(seed, {related});
            server.Data().SetSuggestions(seed, {{c.name, "", 9}});

            const std::vector<std::string> one = {c.shown};
            EXPECT_EQ(Shown(FetchCampaigns(hosts), [](const Campaign& k) { return k.title; }), one)
                << "campaign";
            EXPECT_EQ(Shown(FetchPromotedItems(hosts, campaignId),
                            [](const PromotedItem& i) { return i.title; }),
                      one)
                << "promoted item";
            EXPECT_EQ(Shown(FetchKeywords(hosts, campaignId, item.adGroupId),
                            [](const AdGroupKeyword& k) { return k.word; }),
                      one)
                << "keyword";
            EXPECT_EQ(Shown(FetchRelatedWords(hosts, {Gbk(seed), kToken, test::kEndDate}),
                            [](const Text& word) { return word; }),
                      one)
                << "related word";
            EXPECT_EQ(Shown(FetchRelatedWordFigures(hosts, {Gbk(seed), kToken}),
                            [](const RelatedWordFigures& w) { return w.word; }),
                      one)
                << "related word with figures";
            EXPECT_EQ(Shown(FetchSuggestions(hosts, Gbk(seed)), [](const Text& s) { return s; }),
                      one)
                << "completion";
        }
    }
}

TEST_F(EscapedNames, OtherStringsAreReadTooAndTheTokenGoesBackAsMeant) {
    server.Data().SetFixedToken("tok/7");
    SignIn();
    server.Data().SetStyle(sim::JsonStyle::AsciiOnly);
    const CallResult<Text> token = FetchLoginToken(hosts);
    ASSERT_TRUE(token.Ok());
    EXPECT_EQ(token.Value(), "tok/7");
    // The back office takes the token read: the call that sends it is not refused.
    EXPECT_TRUE(FetchRelatedWords(hosts, {Gbk("连衣裙"), token.Value(), test::kEndDate}).Ok());

    const sim::SimCampaign campaign = server.Data().Campaigns()[0];
    const CallResult<std::vector<PromotedItem>> items =
        FetchPromotedItems(hosts, campaign.campaignId);
    ASSERT_TRUE(items.Ok());
    ASSERT_FALSE(items.Value().empty());
    EXPECT_EQ(items.Value()[0].imagePath, campaign.items[0].imgUrl); // sent as \/i1\/T1….png
    const CallResult<std::vector<RelatedWordFigures>> figures =
        FetchRelatedWordFigures(hosts, {Gbk("连衣裙"), token.Value()});
    ASSERT_TRUE(figures.Ok());
    const sim::SimRelatedWord first = server.Data().RelatedWordFigures("连衣裙")[0];
    ASSERT_FALSE(figures.Value().empty());
    EXPECT_EQ(figures.Value()[0].avgPriceYuan, first.avgPriceYuan);
}

} // namespace
} // namespace dalmiro
