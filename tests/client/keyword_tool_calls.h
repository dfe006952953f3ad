#pragma once
// The client's six keyword-tool calls behind one shape, for tests that treat them alike (faults,
// time limits, sign-in): each reduced to its failure, or to its records as texts.
#include "net/call_result.h"
#include "net/hosts.h"
#include "sim/sim_server.h"
#include "util/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dalmiro::test {

struct ToolOutcome {
    std::optional<CallFailure> failure; // none: the call gave its data
    std::vector<Text> records;          // the data, one text per record (fields joined by '|')
};

struct ToolCall {
    const char* name;
    const char* path; // the service path the call requests
    bool needsSignIn; // a back-office call (the public services need none)
    std::function<ToolOutcome(const Hosts&)> run;
};

// Every call, asking about `keyword` (GBK) with `token` and the report period 2013-2-22 to
// 2013-2-28 where they take them. The item count's record is its count, or "none".
std::vector<ToolCall> EveryKeywordToolCall(const Text& keyword, const Text& token);

inline constexpr const char* kStartDate = "2013-2-22";
inline constexpr const char* kEndDate = "2013-2-28";
inline constexpr const char* kToken = "tok-7";

// The substitute services on loopback, issuing kToken to the session a test signs in with, and
// the process cookie store empty before and after.
class KeywordToolTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Signs in through the sign-in form, so the session cookie lands in the process store.
    void SignIn();

    sim::SimServer server;
    Hosts hosts;
};

} // namespace dalmiro::test
