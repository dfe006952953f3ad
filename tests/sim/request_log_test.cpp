// The server keeps what each request carried on the wire, so client tests can check what was
// sent rather than what the client meant to send.
#include "sim_fixture.h"

#include "sim/request_log.h"

namespace dalmiro::sim::test {
namespace {

using ReceivedRequests = SimFixture;

// The log keeps requests in arrival order, with target and body exactly as sent and
// percent-encoding included.
TEST_F(ReceivedRequests, AreKeptAsTheyArrivedInOrder) {
    const std::string query = "/sug?code=utf-8&q=%E8%A3%99%2B&k=1";
    Get(query);
    Post("/report/getMarketAnalysis.htm?bidwordstr=%5B%22%61%22%5D", "a=%61&token=");
    const std::vector<ReceivedRequest> received = server.RecentRequests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, query) << "percent-encoding is kept, not decoded";
    EXPECT_EQ(received[0].body, "");
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].target, "/report/getMarketAnalysis.htm?bidwordstr=%5B%22%61%22%5D");
    EXPECT_EQ(received[1].body, "a=%61&token=");

    // ForgetRequests empties the log, so later checks see only newer requests.
    server.ForgetRequests();
    EXPECT_TRUE(server.RecentRequests().empty());
}

TEST_F(ReceivedRequests, AreKeptAlsoWhenAFaultAnswersThem) {
    for (Fault fault : {Fault::ErrorStatus(503), Fault::Reset()}) {
        // Clearing the log at the start of each round leaves only this round's request, so exactly
        // one entry must be found whether the fault answers 503 or resets the connection.
        server.ForgetRequests();
        server.SetFault("/search", fault);
        Get("/search?q=%D6%D0");
        const std::vector<ReceivedRequest> received = server.RecentRequests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].target, "/search?q=%D6%D0");
    }
}

TEST(RequestLog, ForgetsTheOldestBeyondItsLimit) {
    RequestLog log;
    const std::size_t extra = 3;
    for (std::size_t i = 0; i < RequestLog::kLimit + extra; ++i)
        log.Add({"GET", "/" + std::to_string(i), ""});
    const std::vector<ReceivedRequest> recent = log.Recent();
    ASSERT_EQ(recent.size(), RequestLog::kLimit);
    EXPECT_EQ(recent.front().target, "/" + std::to_string(extra));
    EXPECT_EQ(recent.back().target, "/" + std::to_string(RequestLog::kLimit + extra - 1));
}

} // namespace
} // namespace dalmiro::sim::test
