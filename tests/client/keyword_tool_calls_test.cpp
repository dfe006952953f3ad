// The keyword-tool calls against the substitute services over the real HTTP layer: what each one
// sends as the server received it, the data it reads, and what it says when the back office
// refuses the session or nothing answers.
#include "keyword_tool_calls.h"

#include "client/item_count.h"
#include "client/market_analysis.h"
#include "client/ranking_lookup.h"
#include "client/related_word_figures.h"
#include "client/related_words.h"
#include "client/suggestions.h"
#include "net/http.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

using test::EveryKeywordToolCall;
using test::kEndDate;
using test::kStartDate;
using test::kToken;
using test::ToolCall;
using test::ToolOutcome;

using KeywordToolCalls = test::KeywordToolTest;

// Runs each call once in a signed-in session and compares the one request the server recorded with
// the expected method, target and body.
TEST_F(KeywordToolCalls, SendTheirRequestsAsDescribed) {
    SignIn();
    // Letters and the space are percent-encoded too: every byte, of the UTF-8 text for the back
    // office and the suggestions, of the GBK text for the search page.
    const Text keyword = Gbk("a 连衣裙");
    const std::string utf8 = "%61%20%E8%BF%9E%E8%A1%A3%E8%A3%99";
    // The same text in GBK, two bytes per Chinese character, for the search page.
    const std::string gbk = "%61%20%C1%AC%D2%C2%C8%B9";
    // A one-element JSON array holding the keyword, percent-encoded: %5B is '[' and %22 is '"'.
    const std::string list = "%5B%22" + utf8 + "%22%5D";
    const struct {
        const char* name;
        const char* method;
        std::string target;
        std::string body;
    } expected[] = {
        {"ranking look-up", "GET", "/insight/doWhois.htm?bidword=" + utf8 + "&queryAdType=0", ""},
        {"market analysis", "POST",
         "/report/getMarketAnalysis.htm?bidwordstr=" + list +
             "&startDate=2013-2-22&endDate=2013-2-28",
         "_referer=/tools/insight/queryresult?kws=" + list +
             "&isAjaxRequest=true&sla=json&token=tok-7"},
        {"related words", "POST",
         "/report/getRelatedBidwordList.htm?bidwordstr=" + utf8 + "&theDate=2013-2-28",
         "_referer=/tools/insight/queryresult?kws=" + utf8 +
             "&tab=tabs-category&start=&end=&isAjaxRequest=true&sla=json&token=tok-7"},
        {"related words with figures", "POST", "/insight/loadRelWord4Bidword.htm?bidword=" + utf8,
         "sla=json&isAjaxRequest=true&token=tok-7&_referer=%2Ftools%2Finsight-old%2Fqueryresult"
         "?kws=" +
             utf8 + "&tab=tabs-category"},
        {"suggestions", "GET",
         "/sug?code=utf-8&q=" + utf8 +
             "&_ksTS=1391415790937_12555&callback=jsonp12556&k=1&area=c2c&bucketid=19",
         ""},
        {"item count", "GET", "/search?initiative_id=staobaoz_20131208&js=1&q=" + gbk, ""},
    };
    // The size check and the name check together keep each call paired with its own expectation
    // row.
    const std::vector<ToolCall> calls = EveryKeywordToolCall(keyword, kToken);
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].name);
        ASSERT_EQ(std::string(calls[i].name), expected[i].name);
        // Clearing the log makes the single recorded request this call's own. A leftover from
        // sign-in or the previous call would break the size-one check.
        server.ForgetRequests();
        // Success shows that the server also accepted what it recorded.
        EXPECT_EQ(calls[i].run(hosts).failure, std::nullopt);
        const std::vector<sim::ReceivedRequest> received = server.RecentRequests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, expected[i].method);
        EXPECT_EQ(received[0].target, expected[i].target);
        EXPECT_EQ(received[0].body, expected[i].body);
    }
}

TEST_F(KeywordToolCalls, RankingLookupGivesTheAdsInDisplayOrder) {
    SignIn();
    const std::string keyword = "连衣裙";
    // "100" appears twice on purpose: the lookup must keep repeats and positions, not sort or
    // deduplicate.
    server.Data().SetRankedAdIds(keyword, {"300", "100", "200", "100"});
    const CallResult<RankingLookup> lookup = FetchRankingLookup(hosts, Gbk(keyword));
    ASSERT_TRUE(lookup.Ok());
    EXPECT_EQ(lookup.Value().adItemIds, (std::vector<Text>{"300", "100", "200", "100"}));
}

TEST_F(KeywordToolCalls, MarketAnalysisGivesTheDayRecordsAsSpelled) {
    SignIn();
    const std::string keyword = "连衣裙";
    const CallResult<std::vector<MarketDay>> derived =
        FetchMarketAnalysis(hosts, {Gbk(keyword), kToken, kStartDate, kEndDate});
    ASSERT_TRUE(derived.Ok());
    std::vector<MarketDay> expected;
    // Each expected record spells the server's numbers with std::to_string, so the client must
    // pass every figure through as the text the reply carried.
    for (const sim::SimMarketDay& d : server.Data().MarketDays(keyword))
        expected.push_back({std::to_string(d.impression), std::to_string(d.price),
                            std::to_string(d.ctr), std::to_string(d.competition),
                            std::to_string(d.cvr), std::to_string(d.avgPrice)});
    // Guards against a vacuous pass. The default data holds seven days for this keyword.
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(derived.Value(), expected);

    // Fewer days come as fewer records, in reply order; nothing is filled in.
    server.Data().SetMarketDays(keyword, {{30, 0, 1, 2, 3, 4, 5}, {10, 0, 11, 12, 13, 14, 15}});
    const CallResult<std::vector<MarketDay>> set =
        FetchMarketAnalysis(hosts, {Gbk(keyword), kToken, kStartDate, kEndDate});
    ASSERT_TRUE(set.Ok());
    // The second number of each set day (0) is not among the six fields read back: {30, 0, 1, 2,
    // 3, 4, 5} reads as 30|1|2|3|4|5.
    EXPECT_EQ(set.Value(), (std::vector<MarketDay>{{"30", "1", "2", "3", "4", "5"},
                                                   {"10", "11", "12", "13", "14", "15"}}));
}

TEST_F(KeywordToolCalls, RelatedWordsComeInReplyOrderWithRepeats) {
    SignIn();
    const std::string keyword = "连衣裙";
    // The repeated 长裙 must come back twice, and the mixed ASCII-and-GBK word must come back
    // unchanged.
    server.Data().SetRelatedWords(keyword, {"长裙", "Dress 女", "长裙"});
    const CallResult<std::vector<Text>> words =
        FetchRelatedWords(hosts, {Gbk(keyword), kToken, kEndDate});
    ASSERT_TRUE(words.Ok());
    EXPECT_EQ(words.Value(), (std::vector<Text>{Gbk("长裙"), Gbk("Dress 女"), Gbk("长裙")}));

    // A seed the back office knows nothing about has none: an empty list is data.
    const CallResult<std::vector<Text>> none = FetchRelatedWords(hosts, {"", kToken, kEndDate});
    ASSERT_TRUE(none.Ok());
    EXPECT_TRUE(none.Value().empty());
}

TEST_F(KeywordToolCalls, RelatedWordsWithFiguresGiveEachFigureAsSpelled) {
    SignIn();
    const std::string keyword = "连衣裙";
    std::vector<RelatedWordFigures> expected;
    // Only the word is converted to GBK for comparison; each figure stays the server's string.
    for (const sim::SimRelatedWord& w : server.Data().RelatedWordFigures(keyword))
        expected.push_back(
            {Gbk(w.word), w.pv, w.click, w.avgPrice, w.competition, w.ctr, w.cvr, w.avgPriceYuan});
    // Without this, an empty server list would make the comparison below pass vacuously.
    ASSERT_FALSE(expected.empty());
    const CallResult<std::vector<RelatedWordFigures>> words =
        FetchRelatedWordFigures(hosts, {Gbk(keyword), kToken});
    ASSERT_TRUE(words.Ok());
    EXPECT_EQ(words.Value(), expected);
}

// No SignIn: suggestions are a public service.
TEST_F(KeywordToolCalls, SuggestionsComeWithoutMarkupInReplyOrder) {
    const std::string keyword = "连衣裙";
    std::vector<Text> expected;
    for (const sim::SimSuggestion& s : server.Data().Suggestions(keyword))
        expected.push_back(Gbk(s.typed + s.highlighted));
    ASSERT_FALSE(expected.empty());
    const CallResult<std::vector<Text>> completions = FetchSuggestions(hosts, Gbk(keyword));
    ASSERT_TRUE(completions.Ok());
    EXPECT_EQ(completions.Value(), expected);
}

// No SignIn: the search page is public.
TEST_F(KeywordToolCalls, ItemCountReadsUnitsAndTenThousands) {
    const struct {
        const char* keyword;
        long long items;   // what the page is made from
        long long counted; // what the client reads off it
    } cases[] = {
        {"连衣裙", 1234, 1234},
        {"长裙", 123000, 123000}, // shown as 12.3万
        {"短裙", 123456, 123000}, // shown as 12.3万 too: the page gives no more
        {"裙子", 0, 0},
    };
    // Each case sets its keyword's count just before asking, so every reading comes from the page
    // built from c.items.
    for (const auto& c : cases) {
        server.Data().SetItemCount(c.keyword, c.items);
        const CallResult<std::optional<long long>> count = FetchItemCount(hosts, Gbk(c.keyword));
        ASSERT_TRUE(count.Ok()) << c.keyword;
        // Compared as an optional: a count of 0 must read as 0, not as an absent count.
        EXPECT_EQ(count.Value(), c.counted) << c.keyword;
    }
}

// No SignIn: the back-office calls must say NotSignedIn, and the public calls must still give
// records.
TEST_F(KeywordToolCalls, WithoutASessionOnlyThePublicServicesAnswer) {
    for (const ToolCall& call : EveryKeywordToolCall(Gbk("连衣裙"), kToken)) {
        const ToolOutcome outcome = call.run(hosts);
        if (call.needsSignIn) {
            EXPECT_EQ(outcome.failure, CallFailure::NotSignedIn) << call.name;
        } else {
            EXPECT_EQ(outcome.failure, std::nullopt) << call.name;
            EXPECT_FALSE(outcome.records.empty()) << call.name;
        }
    }
}

TEST_F(KeywordToolCalls, AStaleTokenIsNotSignedInForTheCallsThatSendIt) {
    SignIn();
    for (const ToolCall& call : EveryKeywordToolCall(Gbk("连衣裙"), "stale-token")) {
        const ToolOutcome outcome = call.run(hosts);
        const std::string path = call.path;
        // The ranking look-up is a back-office call, but its request carries no token (see the
        // expected target above), so a stale token cannot fail it.
        const bool sendsToken = call.needsSignIn && path != "/insight/doWhois.htm";
        EXPECT_EQ(outcome.failure,
                  sendsToken ? std::optional(CallFailure::NotSignedIn) : std::nullopt)
            << call.name;
    }
}

TEST_F(KeywordToolCalls, ATokenThatWouldAddFieldsToTheBodyIsNeverSent) {
    SignIn();
    // Each token carries '&', '=' or a quote. These are refused with InvalidValue before anything
    // goes out, so the server logs no request.
    for (const char* token : {"tok-7&sla=html", "tok-7=", "tok\"-7", "tok'-7"}) {
        for (const ToolCall& call : EveryKeywordToolCall(Gbk("连衣裙"), token)) {
            SCOPED_TRACE(std::string(call.name) + " with " + token);
            server.ForgetRequests();
            const ToolOutcome outcome = call.run(hosts);
            const std::string path = call.path;
            if (call.needsSignIn && path != "/insight/doWhois.htm") {
                EXPECT_EQ(outcome.failure, CallFailure::InvalidValue);
                EXPECT_TRUE(server.RecentRequests().empty());
            } else {
                EXPECT_EQ(outcome.failure, std::nullopt); // the calls that carry no token
                EXPECT_EQ(server.RecentRequests().size(), 1u);
            }
        }
    }
}

// Stopping the server after sign-in makes the failed connection, not a missing session, decide
// every outcome, whether for back-office or public calls.
TEST_F(KeywordToolCalls, WhenNothingAnswersEveryCallSaysUnreachable) {
    SignIn();
    server.Stop();
    for (const ToolCall& call : EveryKeywordToolCall(Gbk("连衣裙"), kToken))
        EXPECT_EQ(call.run(hosts).failure, CallFailure::Unreachable) << call.name;
}

} // namespace
} // namespace dalmiro
