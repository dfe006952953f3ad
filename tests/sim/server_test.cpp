// The server's life cycle and its answers under concurrent use.
#include "sim_fixture.h"

#include "client/reply_patterns.h"

#include <httplib.h>

#include <future>

namespace dalmiro::sim::test {
namespace {

// Before Start there is no base URL; a started server refuses a second Start, another server
// cannot take the same port, and Stop may be called again after stopping.
TEST(SimServerLifeCycle, StartsOnceOnAFreeOrGivenPortAndStopsTwice) {
    SimServer first;
    EXPECT_EQ(first.BaseUrl(), "");
    ASSERT_TRUE(first.Start());
    EXPECT_TRUE(first.IsRunning());
    EXPECT_EQ(first.BaseUrl(), "http://127.0.0.1:" + std::to_string(first.Port()));
    EXPECT_FALSE(first.Start()) << "already started";

    SimServer second;
    EXPECT_FALSE(second.Start(first.Port())) << "port in use";

    first.Stop();
    EXPECT_FALSE(first.IsRunning());
    first.Stop();
}

TEST(SimServerLifeCycle, DestructorReleasesHeldRequests) {
    std::future<bool> held;
    {
        SimServer server;
        ASSERT_TRUE(server.Start());
        // The Hang fault on every path holds each request without an answer.
        server.SetFault("*", Fault::Hang());
        int port = server.Port();
        // The lambda copies the port instead of capturing the server, because the server is
        // destroyed while this request is still waiting.
        held = std::async(std::launch::async, [port] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(60, 0);
            return static_cast<bool>(client.Get("/maker/"));
        });
        // The limit only keeps a broken build from hanging.
        ASSERT_TRUE(server.WaitForHeldRequests(1, std::chrono::seconds(10)));
    }
    held.get(); // returns once the server has gone, whatever it answered
}

using Concurrency = SimFixture;

TEST_F(Concurrency, ParallelBidUpdatesAllLand) {
    SignIn();
    SimCampaign campaign = server.Data().Campaigns()[0];
    const SimItem& item = campaign.items[0];
    std::vector<std::future<void>> workers;
    for (std::size_t i = 0; i < item.keywords.size(); ++i) {
        // Each worker owns one keyword and sets its price to 1000 + 10 × index + round, listing
        // the keywords between updates; keyword 2's last round sets 1025.
        workers.push_back(std::async(std::launch::async, [&, i] {
            for (int round = 1; round <= 5; ++round) {
                Post("/bidword/updatePrice.htm",
                     "keywords=" +
                         EncodeAll("[{\"keywordId\":\"" + item.keywords[i].keywordId +
                                   "\",\"maxPrice\":" + std::to_string(1000 + 10 * i + round) +
                                   "}]") +
                         "&token=" + token,
                     cookie);
                Get("/bidword/list.htm?campaignId=" + campaign.campaignId +
                        "&adGroupId=" + item.adGroupId + "&queryWord=",
                    cookie);
            }
        }));
    }
    for (auto& w : workers) {
        // get waits for each worker and rethrows anything the worker threw.
        w.get();
    }
    for (std::size_t i = 0; i < item.keywords.size(); ++i) {
        // Every keyword must hold its own fifth-round price, so no update was lost among the
        // parallel ones.
        EXPECT_EQ(server.Data().FindKeyword(item.keywords[i].keywordId)->maxPriceFen,
                  static_cast<long long>(1000 + 10 * i + 5));
    }
}

TEST_F(Concurrency, QueryValuesKeepTheirEncodedSeparators) {
    server.Data().SetSuggestions("&a=b", {{"&a=b", "c", 1}});
    // The encoded & and = in q must be decoded only after the query is split, so the keyword &a=b
    // is looked up whole.
    auto matches = MatchGroups(patterns::kCompletions, Get("/sug?q=%26a%3Db&callback=cb").body);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0][0], "&a=b<b>c<\\/b>");
}

} // namespace
} // namespace dalmiro::sim::test
