// The keyword-tool calls when the services misbehave: the substitute services' fault switches,
// and a canned server for reply shapes they never give. A call gives whole data or one failure,
// never a part of a reply taken for the whole.
#include "keyword_tool_calls.h"

#include "client/keyword_list.h"
#include "client/ranking_lookup.h"
#include "net/cookie_store.h"
#include "support/canned_server.h"
#include "util/regex_matcher.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

using test::EveryKeywordToolCall;
using test::ToolCall;
using test::ToolOutcome;

class KeywordToolFaults : public test::KeywordToolTest {
  protected:
    void SetUp() override {
        KeywordToolTest::SetUp();
        SignIn();
    }
};

std::vector<ToolCall> Calls() {
    return EveryKeywordToolCall(Gbk("连衣裙"), test::kToken);
}

// The calls that request `path`.
std::vector<ToolCall> CallsTo(std::string_view path) {
    std::vector<ToolCall> calls = Calls();
    std::erase_if(calls, [path](const ToolCall& call) { return call.path != path; });
    return calls;
}

TEST_F(KeywordToolFaults, ABrokenReplyIsAFailureNeverData) {
    const struct {
        const char* name;
        sim::Fault fault;
        CallFailure failure;
    } cases[] = {
        {"error status", sim::Fault::ErrorStatus(500), CallFailure::Refused},
        {"service unavailable", sim::Fault::ErrorStatus(503), CallFailure::Refused},
        {"reply cut short", sim::Fault::Truncated(), CallFailure::Unreachable},
        {"connection reset", sim::Fault::Reset(), CallFailure::Unreachable},
    };
    for (const auto& c : cases) {
        for (const ToolCall& call : Calls()) {
            server.SetFault(call.path, c.fault);
            EXPECT_EQ(call.run(hosts).failure, c.failure) << c.name << ": " << call.name;
            server.ClearFault(call.path);
        }
    }
}

TEST_F(KeywordToolFaults, InvalidBytesAroundAndInsideAReplyLeaveTheRecordsAroundThem) {
    for (const ToolCall& call : Calls()) {
        SCOPED_TRACE(call.name);
        const ToolOutcome normal = call.run(hosts);
        ASSERT_EQ(normal.failure, std::nullopt);
        ASSERT_FALSE(normal.records.empty());
        server.SetFault(call.path, sim::Fault::InvalidBytes());
        const ToolOutcome spoilt = call.run(hosts);
        server.ClearFault(call.path);
        ASSERT_EQ(spoilt.failure, std::nullopt);
        ASSERT_FALSE(spoilt.records.empty());
        // The bytes put in the middle may spoil the record they land in; the first and the last
        // one are read as ever.
        EXPECT_EQ(spoilt.records.front(), normal.records.front());
        EXPECT_EQ(spoilt.records.back(), normal.records.back());
    }
}

class KeywordToolCannedReplies : public ::testing::Test {
  protected:
    void SetUp() override { ClearCookies(); }
    void TearDown() override { ClearCookies(); }

    test::CannedServer canned;
    Hosts hosts = HostsAt(canned.BaseUrl());
};

// An empty back-office answer is an answer without records (its success reply is not known); a
// public service that answers nothing has not answered.
TEST_F(KeywordToolCannedReplies, AnEmptyReplyHoldsNoRecordsOrIsUnreachable) {
    for (const ToolCall& call : Calls()) {
        canned.Answer(call.path, {"", 200});
        const ToolOutcome outcome = call.run(hosts);
        if (call.needsSignIn) {
            EXPECT_EQ(outcome.failure, std::nullopt) << call.name;
            EXPECT_TRUE(outcome.records.empty()) << call.name;
        } else {
            EXPECT_EQ(outcome.failure, CallFailure::Unreachable) << call.name;
        }
    }
}

TEST_F(KeywordToolCannedReplies, TheMiningRepliesEndAtTheirFirstZeroByte) {
    using namespace std::string_literals;
    const struct {
        const char* path;
        std::string reply;
        std::vector<Text> records;
    } cases[] = {
        {"/report/getRelatedBidwordList.htm",
         R"([{"word":"a","x":1},{"word":"b","x":1})"s + '\0' + R"(,{"word":"c","x":1}])",
         {"a", "b"}},
        {"/insight/loadRelWord4Bidword.htm",
         R"([{"word":"a","d":[{"pv":"1","click":"2","avgPrice":"3","competition":"4","ctr":"5","cvr":"6","avgPriceYuan":"7","date":"x"}]})"s +
             '\0' +
             R"(,{"word":"b","d":[{"pv":"1","click":"2","avgPrice":"3","competition":"4","ctr":"5","cvr":"6","avgPriceYuan":"7","date":"x"}]}])",
         {"a|1|2|3|4|5|6|7"}},
        {"/sug", R"(jsonp({"result":[["a<b>1<\/b>","5"])"s + '\0' + R"(,["b","6"]]}))", {"a1"}},
        // The other replies are read whole.
        {"/insight/doWhois.htm", "id=1"s + '\0' + "id=2", {"1", "2"}},
        {"/report/getMarketAnalysis.htm",
         R"({"impression":"1","price":"2","ctr":"3","competition":"4","cvr":"5","avgPrice":"6"})"s +
             '\0' +
             R"({"impression":"7","price":"8","ctr":"9","competition":"10","cvr":"11","avgPrice":"12"})",
         {"1|2|3|4|5|6", "7|8|9|10|11|12"}},
        {"/search", "\0"s + Gbk("共 <span>12</span> 件宝贝"), {"12"}},
    };
    for (const auto& c : cases) {
        canned.Answer(c.path, {c.reply, 200});
        for (const ToolCall& call : CallsTo(c.path)) {
            const ToolOutcome outcome = call.run(hosts);
            EXPECT_EQ(outcome.failure, std::nullopt) << call.name;
            EXPECT_EQ(outcome.records, c.records) << call.name;
        }
    }
}

// Replies of many near-matches (a whole record, then 256 KiB of record openings whose lazy span
// finds no closing field) take the reply patterns minutes where the JIT is not available: the
// search gives up on its budget, and the call fails instead of giving the records before.
TEST_F(KeywordToolCannedReplies, AReplyThatTheSearchGivesUpOnIsUnreadable) {
    struct WithoutJit {
        WithoutJit() { SetRegexEngine(RegexEngine::InterpreterOnly); }
        ~WithoutJit() { SetRegexEngine(RegexEngine::JitWhereAvailable); }
    } withoutJit;
    const auto nearMatches = [](std::string reply, const std::string& opening) {
        while (reply.size() < (256u << 10))
            reply += opening;
        return reply;
    };
    const struct {
        const char* path;
        std::string reply;
    } cases[] = {
        {"/insight/loadRelWord4Bidword.htm",
         nearMatches(
             R"([{"word":"a","d":[{"pv":"1","click":"2","avgPrice":"3","competition":"4","ctr":"5","cvr":"6","avgPriceYuan":"7","date":"x"}]},)",
             R"({"word":"b",)")},
        {"/report/getMarketAnalysis.htm",
         nearMatches(
             R"({"impression":"1","price":"2","ctr":"3","competition":"4","cvr":"5","avgPrice":"6"},)",
             R"("impression":"7",)")},
    };
    for (const auto& c : cases) {
        canned.Answer(c.path, {c.reply, 200});
        for (const ToolCall& call : CallsTo(c.path)) {
            const ToolOutcome outcome = call.run(hosts);
            EXPECT_EQ(outcome.failure, CallFailure::Unreadable) << call.name;
            EXPECT_TRUE(outcome.records.empty()) << call.name;
        }
    }
    // The back-office lists read their replies the same way.
    canned.Answer(
        "/bidword/list.htm",
        {nearMatches(R"({"word":"a","maxPrice":"35","keywordId":"91",},)", R"("word":"b",)"), 200});
    const auto keywords = FetchKeywords(hosts, "1", "2");
    ASSERT_FALSE(keywords.Ok());
    EXPECT_EQ(keywords.Failure(), CallFailure::Unreadable);
}

TEST_F(KeywordToolCannedReplies, EveryIdInTheRankingLookupIsAnAdAlsoInsideLongerNames) {
    canned.Answer("/insight/doWhois.htm",
                  {R"({"ads":[{"link":"/list?catid=50010850&id=111"},{"link":"/item.htm?ID=222"},)"
                   R"({"link":"/item.htm?id=abc"}]})",
                   200});
    const CallResult<RankingLookup> lookup = FetchRankingLookup(hosts, Gbk("连衣裙"));
    ASSERT_TRUE(lookup.Ok());
    EXPECT_EQ(lookup.Value().adItemIds, (std::vector<Text>{"50010850", "111", "222"}));
}

} // namespace
} // namespace dalmiro
