// HttpRequest and HttpGet against small loopback servers: time-out, redirects, reply headers,
// reply modes and failures.
#include "local_server.h"
#include "net/cookie_store.h"
#include "net/http.h"
#include "support/raw_listener.h"
#include "util/event_pump.h"
#include "util/text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace dalmiro {
namespace {

using test::LocalServer;
using test::RawListener;

// Sets Content-Length from the body and closes the connection, so the reply ends exactly after the
// body; Reply("", "ok") carries "Content-Length: 2".
std::string Reply(const std::string& extraHeaders, const std::string& body) {
    return "HTTP/1.1 200 OK\r\n" + extraHeaders + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class HttpBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearCookies(); }
    void TearDown() override {
        // Drops the pump installed by the event test, whose lambda refers to that test's locals,
        // so later calls cannot run it.
        SetEventPump({});
        ClearCookies();
    }
};

TEST_F(HttpBehaviourTest, TimeOutReturnsTheMessageAndLaterCallsStillWork) {
    RawListener silent;
    ASSERT_TRUE(silent.Listening());
    silent.SetSilent(true);
    std::string headers = "untouched";
    std::string cookies = "untouched";
    HttpRequestOptions options;
    options.timeoutSeconds = 1;
    options.responseHeaders = &headers;
    options.receivedCookies = &cookies;
    const Bytes reply =
        HttpRequest("http://" + silent.HostAndPort() + "/slow", HttpMethod::Post, options);
    // A time-out returns a fixed GBK message as the body instead of an empty string, so callers
    // see the text.
    EXPECT_EQ(reply, HttpTimeoutMessage());
    EXPECT_EQ(GbkToUtf8(reply), "超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中"
                                "的＂超时返回＂的值设置长一些。");
    EXPECT_EQ(headers, "untouched");
    EXPECT_EQ(cookies, "untouched");
    EXPECT_EQ(silent.Requests().size(), 1u);

    RawListener answering;
    ASSERT_TRUE(answering.Listening());
    // The same options with a longer limit succeed, so the time-out leaves no state behind that
    // breaks later calls.
    options.timeoutSeconds = 10;
    EXPECT_EQ(HttpRequest("http://" + answering.HostAndPort() + "/", HttpMethod::Get, options),
              "ok");
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 200 OK\r\n")) << headers;
}

// The server holds each request until events run on the caller's thread while it holds it: the
// reply then only comes if the waiting call lets events run meanwhile, and only on that thread.
TEST_F(HttpBehaviourTest, EventsRunOnTheCallingThreadWhileTheRequestWaits) {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;     // the server has a request in hand
    bool released = false; // events ran while it had
    LocalServer server([&](httplib::Server& s) {
        s.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            held = true;
            // The limit only keeps a broken build from hanging; it is shorter than the calls'.
            const bool ran =
                changed.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
            held = false;
            res.set_content(ran ? "done" : "no events ran", "text/plain");
        });
    });
    std::atomic<bool> otherThread{false};
    const std::thread::id caller = std::this_thread::get_id();
    // Runs whenever the waiting call lets events run, and records any call made from a thread
    // other than the test's.
    SetEventPump([&] {
        if (std::this_thread::get_id() != caller) {
            otherThread = true;
        }
        const std::lock_guard lock(mutex);
        // A release counts only while the server holds the request, so pump calls made before it
        // arrives change nothing.
        if (held) {
            released = true;
            changed.notify_all();
        }
    });
    EXPECT_EQ(HttpRequest(server.Url("/held")), "done");
    {
        const std::lock_guard lock(mutex);
        // Reset so that HttpGet must make events run on its own to get "done".
        released = false;
    }
    EXPECT_EQ(HttpGet(server.Url("/held")), "done");
    EXPECT_FALSE(otherThread.load());
}

TEST_F(HttpBehaviourTest, RedirectsAreFollowedOnlyWhenAllowed) {
    std::atomic<bool> targetSawGet{false};
    LocalServer server([&](httplib::Server& s) {
        auto moved = [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            // A relative Location, resolved against the requested address.
            res.set_header("Location", "/target");
            res.set_content("moved body", "text/plain");
        };
        s.Get("/moved", moved);
        s.Post("/moved", moved);
        s.Get("/target", [&](const httplib::Request&, httplib::Response& res) {
            targetSawGet = true;
            res.set_content("arrived", "text/plain");
        });
    });
    HttpRequestOptions noFollow;
    noFollow.followRedirects = false;
    std::string headers;
    noFollow.responseHeaders = &headers;
    // Without following, the body of the 302 itself comes back.
    EXPECT_EQ(HttpRequest(server.Url("/moved"), HttpMethod::Get, noFollow), "moved body");
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 302")) << headers;

    HttpRequestOptions follow;
    follow.responseHeaders = &headers;
    EXPECT_EQ(HttpRequest(server.Url("/moved"), HttpMethod::Get, follow), "arrived");
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 200")) << headers;
    // After following, the headers are those of the final reply only; nothing of the 302 is kept.
    EXPECT_EQ(headers.find("302"), std::string::npos) << headers;

    // A redirected form post continues as a GET, as browsers do.
    follow.body = "a=1";
    targetSawGet = false;
    // The POST to /moved ends at /target, which only has a GET route, so "arrived" with
    // targetSawGet shows the method changed.
    EXPECT_EQ(HttpRequest(server.Url("/moved"), HttpMethod::Post, follow), "arrived");
    EXPECT_TRUE(targetSawGet.load());

    // HttpGet follows redirects without any option.
    EXPECT_EQ(HttpGet(server.Url("/moved")), "arrived");
}

TEST_F(HttpBehaviourTest, HeaderBlockOf2048BytesOrMoreReadsBlank) {
    // Pads the header block of the reply to exactly `size` bytes.
    auto replyWithBlock = [](std::size_t size) {
        const std::string head = "HTTP/1.1 200 OK\r\nSet-Cookie: big=1; path=/\r\n"
                                 "Content-Length: 4\r\nConnection: close\r\nX-Pad: ";
        const std::string tail = "\r\n\r\n";
        // The pad fills what head and tail leave, so the block, blank line included, is exactly
        // `size` bytes, and "body" lies outside it.
        return head + std::string(size - head.size() - tail.size(), 'p') + tail + "body";
    };
    const struct {
        std::size_t size;
        bool blank;
    } cases[] = {{2047, false}, {2048, true}, {6000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        RawListener listener(replyWithBlock(c.size));
        ASSERT_TRUE(listener.Listening());
        std::string headers;
        std::string cookies;
        HttpRequestOptions options;
        options.responseHeaders = &headers;
        options.receivedCookies = &cookies;
        EXPECT_EQ(HttpRequest("http://" + listener.HostAndPort() + "/", HttpMethod::Get, options),
                  "body");
        if (c.blank) {
            // A blank block is 2048 spaces whatever its real size, and the cookie in it is not
            // reported.
            EXPECT_EQ(headers, std::string(2048, ' '));
            EXPECT_EQ(cookies, "");
        } else {
            EXPECT_EQ(headers, replyWithBlock(c.size).substr(0, c.size));
            // The Set-Cookie line "big=1; path=/" is reported as its name and value with a
            // trailing semicolon.
            EXPECT_EQ(cookies, "big=1;");
        }
    }
}

TEST_F(HttpBehaviourTest, ReplyModesConvertTheBody) {
    const std::string utf8 = "连衣裙 dress";
    // Traditional characters encoded as Big5 through a wide string, so that Big5ToSimplifiedGbk
    // has real Big5 input.
    const std::string big5 = TextFromWide(WideFromText("連衣裙 dress"), kCodePageBig5);
    const struct {
        std::string body;
        ReplyMode mode;
        Bytes expected;
    } cases[] = {
        {utf8, ReplyMode::Raw, utf8},
        {utf8, ReplyMode::Utf8ToGbk, Gbk("连衣裙 dress")},
        {big5, ReplyMode::Big5ToSimplifiedGbk, Gbk("连衣裙 dress")},
        {utf8, static_cast<ReplyMode>(7), utf8}, // a value outside the modes hands over the bytes
    };
    for (const auto& c : cases) {
        // The trace shows the mode as a number, which also covers the out-of-range value 7.
        SCOPED_TRACE(static_cast<int>(c.mode));
        RawListener listener(Reply("", c.body));
        ASSERT_TRUE(listener.Listening());
        HttpRequestOptions options;
        options.replyMode = c.mode;
        EXPECT_EQ(HttpRequest("http://" + listener.HostAndPort() + "/", HttpMethod::Get, options),
                  c.expected);
    }
}

TEST_F(HttpBehaviourTest, ErrorPagesComeBackAndRefusedConnectionsGiveNothing) {
    LocalServer server([](httplib::Server& s) {
        s.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
    });
    // A 404 is still a reply, and its page comes back as the body.
    EXPECT_EQ(HttpRequest(server.Url("/gone")), "no such page");
    EXPECT_EQ(HttpGet(server.Url("/gone")), "no such page");

    int closedPort = 0;
    {
        RawListener gone;
        closedPort = gone.Port();
    }
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    std::string headers = "before";
    std::string cookies = "before";
    HttpRequestOptions options;
    options.responseHeaders = &headers;
    options.receivedCookies = &cookies;
    EXPECT_EQ(HttpRequest(refused, HttpMethod::Get, options), "");
    // A refused connection empties both outputs instead of leaving "before".
    EXPECT_EQ(headers, "");
    EXPECT_EQ(cookies, "");
    EXPECT_EQ(HttpGet(refused), "");
    // A scheme other than http gives nothing.
    EXPECT_EQ(HttpGet("ftp://127.0.0.1/file"), "");
}

} // namespace
} // namespace dalmiro
