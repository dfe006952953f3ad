/*
 * Builds the six ToolCall entries that the keyword-tool tests iterate over, and the fixture that
 * gives each test a fresh loopback server and an empty cookie store. Each entry's run lambda calls
 * one client fetch against the fixture's hosts. It reduces the CallResult to a ToolOutcome: either
 * the failure alone, or every record flattened to a text with struct fields joined by '|'. SignIn
 * is left to each test, so the back-office calls stay signed out unless a test asks.
 */
#include "keyword_tool_calls.h"

#include "client/item_count.h"
#include "client/market_analysis.h"
#include "client/ranking_lookup.h"
#include "client/related_word_figures.h"
#include "client/related_words.h"
#include "client/suggestions.h"
#include "net/cookie_store.h"
#include "support/sim_sign_in.h"

namespace dalmiro::test {

namespace {

// Puts '|' only between fields: "1", "2", "3" give "1|2|3". The check is on the output so far, so
// an empty first field also loses its separator: "", "2" gives "2", not "|2".
Text Joined(std::initializer_list<const Text*> fields) {
    Text out;
    for (const Text* field : fields) {
        if (!out.empty())
            out += '|';
        out += *field;
    }
    return out;
}

// The outcome of a call whose data is a list, each record made a text by `textOf`.
template <typename T, typename TextOf>
ToolOutcome ListOutcome(const CallResult<std::vector<T>>& result, TextOf textOf) {
    // A failed call gives its failure with no records, so a test never sees part of a list beside
    // a failure.
    if (!result.Ok())
        return {result.Failure(), {}};
    ToolOutcome outcome;
    for (const T& record : result.Value())
        outcome.records.push_back(textOf(record));
    return outcome;
}

Text AsIs(const Text& text) {
    return text;
}

} // namespace

// Cookies are cleared before the server starts, so no earlier session reaches it. Hosts are read
// from the running server's base URL. The fixed token makes the server issue kToken to the session
// that signs in, which is the token the calls send.
void KeywordToolTest::SetUp() {
    ClearCookies();
    ASSERT_TRUE(server.Start());
    hosts = HostsAt(server.BaseUrl());
    server.Data().SetFixedToken(kToken);
}

// Clearing cookies after the stop keeps a session this test signed in with from carrying into the
// next test.
void KeywordToolTest::TearDown() {
    server.Stop();
    ClearCookies();
}

void KeywordToolTest::SignIn() {
    SignInOverHttp(server);
}

// Keyword and token are captured by value, so each run stays usable after the arguments are gone.
// This order is the order the request-shape test lists its expectations in.
std::vector<ToolCall> EveryKeywordToolCall(const Text& keyword, const Text& token) {
    return {
        {"ranking look-up", "/insight/doWhois.htm", true,
         [=](const Hosts& hosts) {
             const CallResult<RankingLookup> lookup = FetchRankingLookup(hosts, keyword);
             if (!lookup.Ok())
                 return ToolOutcome{lookup.Failure(), {}};
             // The ad item ids are the records, in the order the lookup gave them.
             return ToolOutcome{std::nullopt, lookup.Value().adItemIds};
         }},
        {"market analysis", "/report/getMarketAnalysis.htm", true,
         [=](const Hosts& hosts) {
             return ListOutcome(FetchMarketAnalysis(hosts, {keyword, token, kStartDate, kEndDate}),
                                [](const MarketDay& d) {
                                    return Joined({&d.impression, &d.price, &d.ctr, &d.competition,
                                                   &d.cvr, &d.avgPrice});
                                });
         }},
        {"related words", "/report/getRelatedBidwordList.htm", true,
         [=](const Hosts& hosts) {
             return ListOutcome(FetchRelatedWords(hosts, {keyword, token, kEndDate}), AsIs);
         }},
        {"related words with figures", "/insight/loadRelWord4Bidword.htm", true,
         [=](const Hosts& hosts) {
             return ListOutcome(
                 FetchRelatedWordFigures(hosts, {keyword, token}), [](const RelatedWordFigures& w) {
                     return Joined({&w.word, &w.pv, &w.click, &w.avgPrice, &w.competition, &w.ctr,
                                    &w.cvr, &w.avgPriceYuan});
                 });
         }},
        {"suggestions", "/sug", false,
         [=](const Hosts& hosts) { return ListOutcome(FetchSuggestions(hosts, keyword), AsIs); }},
        {"item count", "/search", false,
         [=](const Hosts& hosts) {
             const CallResult<std::optional<long long>> count = FetchItemCount(hosts, keyword);
             if (!count.Ok())
                 return ToolOutcome{count.Failure(), {}};
             // An absent count becomes the one record "none", which stays distinct from a count of
             // 0 ("0").
             return ToolOutcome{
                 std::nullopt,
                 {count.Value() ? std::to_string(*count.Value()) : std::string("none")}};
         }},
    };
}

} // namespace dalmiro::test
