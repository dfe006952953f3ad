// Cookies between the browser's form (QNetworkCookie) and the process store: host-only cookies
// stay host-only, domain cookies keep reaching subdomains, flags and expiry survive both ways; a
// cookie the browser view drops leaves the program's requests too.
#include "gui/browser_view.h"
#include "gui/cookie_bridge.h"
#include "gui_fixture.h"
#include "net/http.h"
#include "support/raw_listener.h"

#include <QDateTime>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace dalmiro {
namespace {

TEST(CookieBridge, ConvertsBothWaysKeepingScope) {
    const struct {
        const char* qtDomain; // as the browser reports it
        const char* domain;
        bool hostOnly;
        bool secure;
        bool httpOnly;
        std::int64_t expires;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1", true, false, true, 0},
        {".taobao.com", "taobao.com", false, false, false, 0},
        {"subway.simba.taobao.com", "subway.simba.taobao.com", true, true, false, 1893456000},
        {".Example.COM", "example.com", false, true, true, 1893456000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtDomain);
        QNetworkCookie qt("sid", "a=b;c");
        qt.setDomain(QString::fromLatin1(c.qtDomain));
        qt.setPath("/bp");
        qt.setSecure(c.secure);
        qt.setHttpOnly(c.httpOnly);
        if (c.expires != 0)
            qt.setExpirationDate(QDateTime::fromSecsSinceEpoch(c.expires));

        const Cookie cookie = CookieFromQt(qt);
        EXPECT_EQ(cookie.domain, c.domain);
        EXPECT_EQ(cookie.hostOnly, c.hostOnly);
        EXPECT_EQ(cookie.path, "/bp");
        EXPECT_EQ(cookie.secure, c.secure);
        EXPECT_EQ(cookie.httpOnly, c.httpOnly);
        EXPECT_EQ(cookie.expires, c.expires);
        EXPECT_EQ(cookie.name, "sid");
        EXPECT_EQ(cookie.value, "a=b;c");

        // Back to the browser: a host-only cookie carries no domain and is set for its host.
        const QNetworkCookie back = CookieToQt(cookie);
        EXPECT_EQ(back.domain().isEmpty(), c.hostOnly);
        if (!c.hostOnly) {
            EXPECT_EQ(back.domain().toStdString(), std::string(".") + c.domain);
        }
        EXPECT_EQ(back.isSessionCookie(), c.expires == 0);
        if (c.expires != 0) {
            EXPECT_EQ(back.expirationDate().toSecsSinceEpoch(), c.expires);
        }
        EXPECT_EQ(back.isSecure(), c.secure);
        EXPECT_EQ(back.isHttpOnly(), c.httpOnly);
        EXPECT_EQ(back.path(), QStringLiteral("/bp"));
        EXPECT_EQ(back.name(), QByteArray("sid"));
        EXPECT_EQ(back.value(), QByteArray("a=b;c"));
        EXPECT_EQ(CookieOrigin(cookie).host().toStdString(), c.domain);
        EXPECT_EQ(CookieOrigin(cookie).scheme(), c.secure ? "https" : "http");
    }
}

TEST(CookieBridge, ACookieExpiredAtTheEpochOrBeforeStaysExpired) {
    for (const qint64 seconds : {qint64{0}, qint64{-86400}, qint64{1}}) {
        SCOPED_TRACE(seconds);
        QNetworkCookie qt("sid", "deleted");
        qt.setExpirationDate(QDateTime::fromSecsSinceEpoch(seconds));
        EXPECT_EQ(CookieFromQt(qt).expires, 1);
    }
}

// The cookies of the next HttpGet to the listener ("name=value", sorted), as the listener got
// them.
std::vector<std::string> CookiesOfNextGet(const test::RawListener& listener) {
    HttpGet("http://" + listener.HostAndPort() + "/list");
    const std::string request = listener.LastRequest();
    std::vector<std::string> cookies;
    const std::size_t line = request.find("\r\nCookie: ");
    if (line == std::string::npos)
        return cookies;
    const std::size_t end = request.find("\r\n", line + 2);
    for (std::size_t at = line + 10; at < end;) {
        const std::size_t next = std::min(request.find("; ", at), end);
        cookies.push_back(request.substr(at, next - at));
        at = next == end ? end : next + 2;
    }
    std::sort(cookies.begin(), cookies.end());
    return cookies;
}

// The browser view's own store, bridged as in the program, on a fresh off-the-record profile.
class BridgedBrowser {
  public:
    BridgedBrowser() {
        QObject::connect(store_, &QWebEngineCookieStore::cookieAdded,
                         [this](const QNetworkCookie& c) { added_.push_back(c.name()); });
        QObject::connect(store_, &QWebEngineCookieStore::cookieRemoved,
                         [this](const QNetworkCookie& c) { removed_.push_back(c.name()); });
    }
    QWebEngineCookieStore* Store() const { return store_; }
    bool Start() {
        bool loaded = false;
        QObject::connect(&page_, &QWebEnginePage::loadFinished, [&loaded] { loaded = true; });
        page_.setHtml(QStringLiteral("<p>x</p>"), QUrl(QStringLiteral("http://127.0.0.1/")));
        return test::WaitUntil([&] { return loaded; });
    }
    // Sets the cookie in the browser and lets events run until the bridge has seen it (the test's
    // own slots run after the bridge's).
    bool Set(const QNetworkCookie& cookie, const QUrl& origin) {
        const auto before = added_.size();
        store_->setCookie(cookie, origin);
        return test::WaitUntil([&] { return added_.size() > before; });
    }
    bool WaitForRemovalOf(const QByteArray& name) {
        return test::WaitUntil([&] { return removed_.contains(name); });
    }

  private:
    std::unique_ptr<QWebEngineProfile> profile_ = MakeBrowserProfile();
    // The profile's cookie store works once a page of the profile exists.
    QWebEnginePage page_{profile_.get()};
    QWebEngineCookieStore* store_ = profile_->cookieStore();
    CookieBridge bridge_{store_};
    QList<QByteArray> added_;
    QList<QByteArray> removed_;
};

// Signing out, switching account, a page expiring its session: whatever way the browser drops
// the session cookie, the program's next request goes out without it.
TEST(CookieBridge, ACookieTheBrowserDropsLeavesTheProgramsRequests) {
    test::RawListener listener;
    ASSERT_TRUE(listener.Listening());
    const QUrl origin(QStringLiteral("http://127.0.0.1/"));
    QNetworkCookie session("sid", "s1");
    session.setPath(QStringLiteral("/"));
    QNetworkCookie expired = session;
    expired.setValue("deleted");
    expired.setExpirationDate(QDateTime::fromSecsSinceEpoch(0));
    // As the browser reports a host-only cookie: with its bare host as the domain.
    QNetworkCookie reportedExpired = expired;
    reportedExpired.setDomain(QStringLiteral("127.0.0.1"));
    const QNetworkCookie other("cna", "7");

    const struct {
        const char* name;
        std::function<void(QWebEngineCookieStore&)> drop;
        bool browserReportsRemoval;
        bool otherStays;
    } cases[] = {
        {"deleted by the page", [&](QWebEngineCookieStore& s) { s.deleteCookie(session, origin); },
         true, true},
        {"set again with an expiry in the past",
         [&](QWebEngineCookieStore& s) { s.setCookie(expired, origin); }, true, true},
        {"every cookie deleted", [](QWebEngineCookieStore& s) { s.deleteAllCookies(); }, true,
         false},
        // The browser normally drops such a cookie itself; the bridge copes when it is handed one.
        {"handed over already expired",
         [&](QWebEngineCookieStore& s) { emit s.cookieAdded(reportedExpired); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCookies();
        BridgedBrowser browser;
        ASSERT_TRUE(browser.Start());
        ASSERT_TRUE(browser.Set(other, origin));
        ASSERT_TRUE(browser.Set(session, origin));
        using Cookies = std::vector<std::string>;
        EXPECT_EQ(CookiesOfNextGet(listener), (Cookies{"cna=7", "sid=s1"}));

        c.drop(*browser.Store());
        if (c.browserReportsRemoval) {
            ASSERT_TRUE(browser.WaitForRemovalOf("sid"));
        }
        EXPECT_EQ(CookiesOfNextGet(listener), c.otherStays ? Cookies{"cna=7"} : Cookies{});
    }
    ClearCookies();
}

} // namespace
} // namespace dalmiro
