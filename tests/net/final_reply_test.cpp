// What a request tells beyond its body: the final status and the address the final reply came
// from, after redirects, for HttpGetFull and HttpRequest alike. The expected address is what the
// answering server received (its Host line and request target), never the test's own spelling.
#include "local_server.h"
#include "net/cookie_store.h"
#include "net/http.h"
#include "support/raw_listener.h"

#include <gtest/gtest.h>

#include <mutex>

namespace dalmiro {
namespace {

using test::LocalServer;
using test::RawListener;

// Returned with the 401. Its non-ASCII bytes must come back unchanged in the body.
const Bytes kRefusal = R"({"code":"401","msg":"未登录"})";

// The address of the last request a server answered, as it arrived.
class ArrivalLog {
  public:
    // The address is built from the Host header and the request target (path and query), so it is
    // the server's view, not the client's. The lock is needed because handlers run on server
    // threads while the test thread calls Take.
    void Record(const httplib::Request& req) {
        const std::lock_guard lock(mutex_);
        last_ = "http://" + req.get_header_value("Host") + req.target;
    }
    // Returns the address and empties it, so each check sees only arrivals since the last Take,
    // and an empty result means nothing arrived.
    std::string Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(last_, std::string());
    }

  private:
    std::mutex mutex_;
    std::string last_;
};

struct FinalCase {
    const char* name;
    std::string path; // on the back office
    int status;
    Bytes body;
    // Selects which log holds the address of the final reply.
    bool endsOnSignIn; // the final reply comes from the sign-in server
};

class FinalReplyTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearCookies(); }
    void TearDown() override { ClearCookies(); }

    ArrivalLog backOfficeLog;
    ArrivalLog signInLog;
    LocalServer signIn{[this](httplib::Server& s) {
        s.Get("/member/login.jhtml", [this](const httplib::Request& req, httplib::Response& res) {
            signInLog.Record(req);
            res.set_content("sign-in page", "text/html");
        });
    }};
    LocalServer backOffice{[this](httplib::Server& s) {
        // Captures status and body by value, so each route keeps its own pair after answer
        // returns.
        auto answer = [this](int status, Bytes body) {
            return [this, status, body](const httplib::Request& req, httplib::Response& res) {
                backOfficeLog.Record(req);
                res.status = status;
                res.set_content(body, "text/plain");
            };
        };
        s.Get("/campaign/list.htm", answer(200, "campaigns"));
        s.Get("/bpenv/getLoginUserInfo.htm", answer(401, kRefusal));
        s.Get("/bidword/list.htm", answer(403, "forbidden"));
        // Redirects with an absolute URL to the other server, so following it crosses to another
        // port, and the final address is the sign-in server's.
        s.Get("/adgroup/list.htm", [this](const httplib::Request& req, httplib::Response& res) {
            backOfficeLog.Record(req);
            res.status = 302;
            res.set_header("Location",
                           signIn.Url("/member/login.jhtml?redirectURL=%2Fadgroup%2Flist.htm"));
        });
    }};
};

std::vector<FinalCase> FinalCases() {
    return {
        {"answered", "/campaign/list.htm?type=0", 200, "campaigns", false},
        {"refused with 401 and a JSON refusal", "/bpenv/getLoginUserInfo.htm", 401, kRefusal,
         false},
        {"refused with 403", "/bidword/list.htm?campaignId=5030118203", 403, "forbidden", false},
        {"sent to the sign-in page", "/adgroup/list.htm?campaignId=1", 200, "sign-in page", true},
    };
}

TEST_F(FinalReplyTest, GetAndRequestReportTheFinalStatusAndAddress) {
    // A port of zero or less means a server failed to bind, and every request below would fail.
    ASSERT_GT(signIn.Port(), 0);
    ASSERT_GT(backOffice.Port(), 0);
    for (const FinalCase& c : FinalCases()) {
        SCOPED_TRACE(c.name);
        const std::string url = backOffice.Url(c.path);
        ArrivalLog& finalLog = c.endsOnSignIn ? signInLog : backOfficeLog;

        const HttpGetReply get = HttpGetFull(url);
        EXPECT_EQ(get.status, c.status);
        EXPECT_EQ(get.body, c.body);
        // The final address must equal what the last server saw, e.g. the sign-in page with its
        // redirectURL query in the redirect case.
        EXPECT_EQ(get.finalUrl, finalLog.Take());
        // Rules out passing only because both sides are empty.
        EXPECT_FALSE(get.finalUrl.empty());
        EXPECT_EQ(HttpGet(url), c.body);
        // HttpGet also reaches a server; discarding its arrival leaves the log holding only
        // HttpRequest's arrival for the check at 303.
        finalLog.Take();

        int status = -1;
        // The prefilled text shows that HttpRequest overwrites the output instead of leaving it.
        std::string finalUrl = "before";
        std::string headers;
        HttpRequestOptions options;
        options.status = &status;
        options.finalUrl = &finalUrl;
        options.responseHeaders = &headers;
        EXPECT_EQ(HttpRequest(url, HttpMethod::Get, options), c.body);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(finalUrl, finalLog.Take());
        // The headers begin with the final reply's status line, e.g. "HTTP/1.1 401 " for the
        // refusal.
        EXPECT_TRUE(headers.starts_with("HTTP/1.1 " + std::to_string(c.status) + " ")) << headers;
    }
}

TEST_F(FinalReplyTest, UnfollowedRedirectReportsItselfAtTheRequestedAddress) {
    int status = 0;
    std::string finalUrl;
    HttpRequestOptions options;
    // Without following, the 302 itself is the final reply.
    options.followRedirects = false;
    options.status = &status;
    options.finalUrl = &finalUrl;
    HttpRequest(backOffice.Url("/adgroup/list.htm?campaignId=1"), HttpMethod::Get, options);
    EXPECT_EQ(status, 302);
    EXPECT_EQ(finalUrl, backOfficeLog.Take());
    // An empty sign-in log proves the redirect was not followed.
    EXPECT_EQ(signInLog.Take(), "");
}

TEST_F(FinalReplyTest, StatusSurvivesAHeaderBlockThatReadsBlank) {
    const std::string head = "HTTP/1.1 403 Forbidden\r\nContent-Length: 2\r\nConnection: close\r\n";
    // The 3000-byte pad pushes the header block past the 2048 bytes at which the header text is
    // handed back blank.
    RawListener listener(head + "X-Pad: " + std::string(3000, 'p') + "\r\n\r\nno");
    ASSERT_TRUE(listener.Listening());
    int status = 0;
    std::string headers;
    HttpRequestOptions options;
    options.status = &status;
    options.responseHeaders = &headers;
    EXPECT_EQ(HttpRequest("http://" + listener.HostAndPort() + "/", HttpMethod::Get, options),
              "no");
    EXPECT_EQ(headers, std::string(2048, ' '));
    EXPECT_EQ(status, 403);
}

// No reply: nothing on any channel, whether the address itself or the end of a redirect fails.
TEST_F(FinalReplyTest, NoReplyGivesStatusZeroAndNothingElse) {
    int closedPort = 0;
    {
        // A listener opened and closed at once leaves a port with nothing on it, so connections
        // there are refused.
        RawListener gone;
        closedPort = gone.Port();
    }
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort);
    // The redirect leads to the refused address, so the first hop answers but the chain ends
    // without a reply.
    LocalServer redirecting([&](httplib::Server& s) {
        s.Get("/list.htm", [&](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", refused + "/login");
        });
    });
    // A direct failure and a failure at the end of a redirect must look the same: status 0, no
    // body and no final address, not even the first hop's.
    for (const std::string& url : {refused + "/list.htm", redirecting.Url("/list.htm")}) {
        SCOPED_TRACE(url);
        const HttpGetReply get = HttpGetFull(url);
        EXPECT_EQ(get.status, 0);
        EXPECT_EQ(get.body, "");
        EXPECT_EQ(get.finalUrl, "");

        int status = -1;
        std::string finalUrl = "before";
        HttpRequestOptions options;
        options.status = &status;
        options.finalUrl = &finalUrl;
        EXPECT_EQ(HttpRequest(url, HttpMethod::Get, options), "");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(finalUrl, "");
    }
    // An empty URL also gives status 0 without reaching any server.
    EXPECT_EQ(HttpGetFull("").status, 0);
}

} // namespace
} // namespace dalmiro
