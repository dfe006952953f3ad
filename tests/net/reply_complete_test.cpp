// Whether the whole reply arrived: a body cut short by the connection closing early is told apart
// from a whole one, for HttpGetFull and HttpRequest alike, so callers never take half a reply for
// the answer.
#include "net/cookie_store.h"
#include "net/http.h"
#include "support/raw_listener.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

using test::RawListener;

// Each reply is read twice, by HttpGetFull and by a POST through HttpRequest. A body is complete
// when it reaches its Content-Length, or, without one, when the connection ends; a shorter body is
// still handed back but marked incomplete.
TEST(ReplyComplete, TellsAWholeReplyFromOneCutShort) {
    const struct {
        const char* name;
        std::string reply;
        Bytes body;
        bool complete;
    } cases[] = {
        {"whole", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nwhole", "whole",
         true},
        {"error status, whole",
         "HTTP/1.1 500 Oops\r\nContent-Length: 4\r\nConnection: close\r\n\r\nfail", "fail", true},
        {"no length, ends with the connection",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nto the end", "to the end", true},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nhalf",
         "half", false},
        {"header only, body missing",
         "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\n", "", false},
    };
    // These tests have no fixture, so the cookie store is emptied here once.
    ClearCookies();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawListener server(c.reply);
        ASSERT_TRUE(server.Listening());
        const std::string url = "http://" + server.HostAndPort() + "/x";

        const HttpGetReply got = HttpGetFull(url);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.complete, c.complete);

        // Starts at the opposite of the expected value, so passing proves HttpRequest wrote the
        // flag.
        bool complete = !c.complete;
        HttpRequestOptions options;
        options.body = "a=1";
        options.complete = &complete;
        EXPECT_EQ(HttpRequest(url, HttpMethod::Post, options), c.body);
        EXPECT_EQ(complete, c.complete);
    }
}

TEST(ReplyComplete, IsFalseWhenNothingAnswers) {
    std::string url;
    {
        RawListener gone;
        ASSERT_TRUE(gone.Listening());
        url = "http://" + gone.HostAndPort() + "/x";
    }
    EXPECT_FALSE(HttpGetFull(url).complete);
    // Starts true, so the false expected below must have been written by the call.
    bool complete = true;
    HttpRequestOptions options;
    options.complete = &complete;
    EXPECT_EQ(HttpRequest(url, HttpMethod::Get, options), "");
    EXPECT_FALSE(complete);
}

} // namespace
} // namespace dalmiro
