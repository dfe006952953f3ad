// A reply larger than kMaxReplyBytes is no reply: both operations stop reading it at the limit and
// hand back nothing of it, whether it announced its length or not, and hold no more than about
// the limit in memory meanwhile. A reply of exactly the limit still comes whole.
#include "local_server.h"
#include "net/http.h"
#include "support/peak_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace dalmiro {
namespace {

using test::LocalServer;
using test::PeakMemoryKiB;
using test::ResetPeakMemory;

constexpr std::size_t kGiB = std::size_t{1} << 30;

// Serves `size` bytes of "x" at /announced (with a Content-Length) and at /chunked (without one),
// the size taken from the query, written as they go out so that the server holds none of it.
void Routes(httplib::Server& server) {
    const auto sizeOf = [](const httplib::Request& req) {
        return static_cast<std::size_t>(std::stoull(req.get_param_value("size")));
    };
    const auto write = [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        static const std::string block(64u << 10, 'x');
        (void)offset;
        return sink.write(block.data(), std::min(length, block.size()));
    };
    server.Get("/announced", [=](const httplib::Request& req, httplib::Response& res) {
        res.set_content_provider(sizeOf(req), "text/plain", write);
    });
    server.Post("/announced", [=](const httplib::Request& req, httplib::Response& res) {
        res.set_content_provider(sizeOf(req), "text/plain", write);
    });
    const auto chunked = [=](const httplib::Request& req, httplib::Response& res) {
        const std::size_t size = sizeOf(req);
        res.set_chunked_content_provider("text/plain",
                                         [=](std::size_t offset, httplib::DataSink& sink) {
                                             if (offset >= size) {
                                                 sink.done();
                                                 return true;
                                             }
                                             return write(offset, size - offset, sink);
                                         });
    };
    server.Get("/chunked", chunked);
    server.Post("/chunked", chunked);
}

struct Got {
    std::size_t bodySize = 0;
    bool allX = true;
    bool complete = false;
    bool tooLarge = false;
};

Got Summary(const Bytes& body, bool complete, bool tooLarge) {
    return {body.size(), body.find_first_not_of('x') == Bytes::npos, complete, tooLarge};
}

Got ByGet(const std::string& url) {
    const HttpGetReply reply = HttpGetFull(url);
    return Summary(reply.body, reply.complete, reply.tooLarge);
}

Got ByPost(const std::string& url) {
    HttpRequestOptions options;
    options.body = "a=1";
    bool complete = false;
    bool tooLarge = false;
    options.complete = &complete;
    options.tooLarge = &tooLarge;
    const Bytes body = HttpRequest(url, HttpMethod::Post, options);
    return Summary(body, complete, tooLarge);
}

TEST(ReplyLimit, AReplyOverTheLimitIsNoneAndOneAtTheLimitIsWhole) {
    LocalServer server(Routes);
    ASSERT_GT(server.Port(), 0);
    const struct {
        const char* path;
        std::size_t size;
        bool whole;
    } cases[] = {
        {"/announced", kMaxReplyBytes, true},
        {"/chunked", kMaxReplyBytes, true},
        {"/announced", kMaxReplyBytes + 1, false},
        {"/chunked", kMaxReplyBytes + 1, false},
        {"/announced", kGiB, false},
        {"/chunked", kGiB, false},
    };
    for (const auto& c : cases) {
        const std::string url = server.Url(std::string(c.path) + "?size=" + std::to_string(c.size));
        for (const auto& [how, call] : {std::pair{"GET", &ByGet}, std::pair{"POST", &ByPost}}) {
            SCOPED_TRACE(std::string(how) + " " + url);
            const Got got = call(url);
            EXPECT_EQ(got.tooLarge, !c.whole);
            EXPECT_EQ(got.complete, c.whole);
            EXPECT_EQ(got.bodySize, c.whole ? c.size : 0u);
            EXPECT_TRUE(got.allX);
        }
    }
    // HttpGet (the announcement and the pictures) gives nothing of it either.
    EXPECT_EQ(HttpGet(server.Url("/chunked?size=" + std::to_string(kGiB))), "");
}

TEST(ReplyLimit, AGibibyteReplyCostsLessThanTwiceTheLimit) {
    LocalServer server(Routes);
    ASSERT_GT(server.Port(), 0);
    for (const char* path : {"/announced", "/chunked"}) {
        SCOPED_TRACE(path);
        const std::string url = server.Url(std::string(path) + "?size=" + std::to_string(kGiB));
        for (auto call : {&ByGet, &ByPost}) {
            ResetPeakMemory();
            const long before = PeakMemoryKiB();
            EXPECT_TRUE(call(url).tooLarge);
            const long grown = PeakMemoryKiB() - before;
            std::cout << path << ": peak memory grew by " << grown / 1024 << " MiB\n";
#ifndef __SANITIZE_ADDRESS__
            // The sanitizer's allocator holds freed blocks back, so not there.
            EXPECT_LT(grown, static_cast<long>(2 * kMaxReplyBytes / 1024));
#endif
        }
    }
}

} // namespace
} // namespace dalmiro
