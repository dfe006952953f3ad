// The cap on the HTTP layer's time limits that the fault table runs its hangs under: a call to a
// service that holds the request ends at the cap the way it ends at its own limit, and the cap
// never lengthens a limit.
#include "net/http.h"
#include "net/time_limit_cap.h"
#include "sim/sim_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace dalmiro {
namespace {

using std::chrono::milliseconds;

class ScopedTimeLimitCap {
  public:
    explicit ScopedTimeLimitCap(milliseconds cap) { SetHttpTimeLimitCap(cap); }
    ~ScopedTimeLimitCap() { SetHttpTimeLimitCap(std::nullopt); }
    ScopedTimeLimitCap(const ScopedTimeLimitCap&) = delete;
    ScopedTimeLimitCap& operator=(const ScopedTimeLimitCap&) = delete;
};

TEST(HttpTimeLimitCap, ShortensALimitAndNeverLengthensOne) {
    const struct {
        std::optional<milliseconds> cap;
        milliseconds limit;
        milliseconds expected;
    } cases[] = {
        {std::nullopt, milliseconds(30'000), milliseconds(30'000)},
        {milliseconds(500), milliseconds(30'000), milliseconds(500)},
        {milliseconds(500), milliseconds(60'000), milliseconds(500)},
        {milliseconds(500), milliseconds(200), milliseconds(200)},
        {milliseconds(0), milliseconds(200), milliseconds(1)}, // a cap is at least a millisecond
    };
    for (const auto& c : cases) {
        SetHttpTimeLimitCap(c.cap);
        EXPECT_EQ(net::CappedTimeLimit(c.limit), c.expected)
            << (c.cap ? c.cap->count() : -1) << " " << c.limit.count();
    }
    SetHttpTimeLimitCap(std::nullopt);
}

TEST(HttpTimeLimitCap, AHeldRequestEndsAtTheCapAsAtItsOwnLimit) {
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    // Held far longer than the cap; the server lets it go when it stops.
    server.SetFault("*", sim::Fault::Hang());
    const ScopedTimeLimitCap cap(milliseconds(200));
    const std::string url = server.BaseUrl() + "/maker/";
    // Far above the cap, far below the calls' own limits (30 s for a GET, 60 s for a request):
    // a call that outlasts it did not end at the cap.
    const auto endedAtTheCap = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::steady_clock::now() - start < std::chrono::seconds(10);
    };

    auto start = std::chrono::steady_clock::now();
    const HttpGetReply got = HttpGetFull(url);
    EXPECT_TRUE(endedAtTheCap(start));
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(got.body.empty());
    EXPECT_FALSE(got.complete);

    int status = -1;
    HttpRequestOptions options;
    options.status = &status;
    options.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
    options.body = "a=1";
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpRequest(url, HttpMethod::Post, options), HttpTimeoutMessage());
    EXPECT_TRUE(endedAtTheCap(start));
    EXPECT_EQ(status, -1) << "a time-out leaves the out arguments as they were";
    EXPECT_TRUE(server.WaitForHeldRequests(2, milliseconds(0)));
}

} // namespace
} // namespace dalmiro
