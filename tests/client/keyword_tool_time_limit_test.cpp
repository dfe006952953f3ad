// A keyword-tool call whose service holds the request without answering ends at the time limit of
// the HTTP layer (30 seconds for a GET, 60 for a POST) and says the service is unreachable. The
// six calls wait side by side, so the test takes about a minute.
#include "keyword_tool_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace dalmiro {
namespace {

using test::EveryKeywordToolCall;
using test::ToolCall;
using test::ToolOutcome;

using KeywordToolTimeLimits = test::KeywordToolTest;

TEST_F(KeywordToolTimeLimits, AHeldRequestEndsUnreachable) {
    server.SetFault("*", sim::Fault::Hang());
    const std::vector<ToolCall> calls = EveryKeywordToolCall(Gbk("连衣裙"), test::kToken);
    std::vector<std::future<ToolOutcome>> outcomes;
    for (const ToolCall& call : calls)
        outcomes.push_back(
            std::async(std::launch::async, [&call, this] { return call.run(hosts); }));
    // Every request is held; the limit only keeps a broken build from hanging.
    EXPECT_TRUE(
        server.WaitForHeldRequests(static_cast<int>(calls.size()), std::chrono::seconds(20)));
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(outcomes[i].get().failure, CallFailure::Unreachable) << calls[i].name;
}

} // namespace
} // namespace dalmiro
