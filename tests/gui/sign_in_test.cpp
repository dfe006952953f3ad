// End to end on the substitute services: the merchant signs in through the form in the sign-in
// browser view, and the program's own HTTP layer then carries the session; a cookie that a reply
// to the HTTP layer sets reaches the browser view in turn.
#include "app/main_window_controls.h"
#include "gui/browser_view.h"
#include "gui_fixture.h"
#include "net/cookie_store.h"
#include "net/hosts.h"
#include "net/http.h"
#include "sim/sessions.h"
#include "sim/sim_server.h"
#include "support/raw_listener.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace dalmiro::test {
namespace {

class SignInTest : public GuiFixture {
  protected:
    void SetUp() override {
        ClearCookies();
        ASSERT_TRUE(server.Start(0));
        hosts = HostsAt(server.BaseUrl());
        ui.OpenWindow(WindowId::Main);
        auto* box = qobject_cast<BrowserBox*>(ui.ControlWidget(main_window::kSignInBrowser));
        ASSERT_NE(box, nullptr);
        view = box->EnsureView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { ClearCookies(); }

    // The browser control's view, made now if it does not exist yet.
    QWebEngineView* ViewOf(ControlId browser) {
        auto* box = qobject_cast<BrowserBox*>(ui.ControlWidget(browser));
        return box != nullptr ? box->EnsureView() : nullptr;
    }

    // Loads the address into the browser control (the sign-in view unless named) and waits for
    // the page.
    bool Load(const std::string& url, ControlId browser = main_window::kSignInBrowser) {
        bool finished = false;
        bool ok = false;
        QMetaObject::Connection connection =
            QObject::connect(ViewOf(browser), &QWebEngineView::loadFinished, [&](bool success) {
                finished = true;
                ok = success;
            });
        ui.LoadUrl(browser, url);
        WaitUntil([&] { return finished; });
        QObject::disconnect(connection);
        return ok;
    }

    // Runs the script in the view (the sign-in view unless named) and gives its result as text.
    QString RunScript(const QString& script, QWebEngineView* in = nullptr) {
        bool done = false;
        QString result;
        (in != nullptr ? in : view)->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        WaitUntil([&] { return done; });
        return result;
    }

    // Signs in through the program's own HTTP layer, as the merchant's commands would.
    void SignInOverHttp() {
        HttpRequestOptions options;
        options.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
        options.body = "loginId=dalmiro_shop&password=123456";
        HttpRequest(hosts.backOffice + "/login.htm", HttpMethod::Post, options);
    }

    std::string SessionInStore() const {
        for (const Cookie& cookie : AllCookies()) {
            if (cookie.name == sim::kSessionCookieName)
                return cookie.value;
        }
        return {};
    }

    sim::SimServer server;
    Hosts hosts;
    QWebEngineView* view = nullptr;
};

TEST_F(SignInTest, SigningInInTheViewSignsInTheHttpLayer) {
    const std::string infoUrl = hosts.backOffice + "/bpenv/getLoginUserInfo.htm";
    ASSERT_TRUE(Load(hosts.SignInUrl()));
    // Before signing in the back office hands out no token.
    const Bytes before = HttpGet(infoUrl);
    EXPECT_EQ(SessionInStore(), "");

    RunScript(QStringLiteral("document.querySelector('form').submit(); 'sent'"));
    ASSERT_TRUE(WaitUntil([&] { return !SessionInStore().empty(); }));
    const std::string session = SessionInStore();
    const std::string token = server.TokenOf(session);
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(before.find(token), std::string::npos);

    // The session cookie is host-only and HttpOnly, as the back office set it.
    for (const Cookie& cookie : AllCookies()) {
        if (cookie.name == sim::kSessionCookieName) {
            EXPECT_TRUE(cookie.hostOnly);
            EXPECT_TRUE(cookie.httpOnly);
            EXPECT_EQ(cookie.domain, "127.0.0.1");
        }
    }
    const Bytes info = HttpGet(infoUrl);
    EXPECT_NE(info.find(token), std::string::npos) << info.substr(0, 300);
}

TEST_F(SignInTest, CookieFromAnHttpReplyReachesTheView) {
    ASSERT_TRUE(Load(hosts.SignInUrl()));
    EXPECT_FALSE(RunScript(QStringLiteral("document.body.innerText")).contains("已登录"));

    // The program signs in through its own HTTP layer; the reply's session cookie goes to the
    // browser's store, so the page now shows the merchant as signed in.
    SignInOverHttp();
    ASSERT_FALSE(SessionInStore().empty());

    bool signedIn = false;
    WaitUntil([&] {
        if (!Load(hosts.SignInUrl()))
            return false;
        signedIn = RunScript(QStringLiteral("document.body.innerText")).contains("已登录");
        return signedIn;
    });
    EXPECT_TRUE(signedIn);
}

// The maker's counter page comes from outside: its view has an off-the-record profile of its own,
// which neither sends the back office's session cookie nor hands its own cookies to the back
// office's view or to the program's HTTP calls.
TEST_F(SignInTest, TheCounterViewHasASessionOfItsOwn) {
    QWebEngineView* counter = ViewOf(main_window::kCounterBrowser);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(view->page()->profile(), ui.BrowserProfile());
    EXPECT_NE(counter->page()->profile(), view->page()->profile());
    EXPECT_EQ(counter->page()->profile(), ui.BrowserProfile(BrowserSession::Outside));
    EXPECT_TRUE(counter->page()->profile()->isOffTheRecord());
    const QString pageText = QStringLiteral("document.body ? document.body.innerText : ''");
    const auto signedIn = [&](ControlId browser) {
        return Load(hosts.SignInUrl(), browser) &&
               RunScript(pageText, ViewOf(browser)).contains(QStringLiteral("已登录"));
    };

    // The program signs in through its HTTP layer, and the back office's view with it.
    SignInOverHttp();
    const std::string session = SessionInStore();
    ASSERT_FALSE(session.empty());
    ASSERT_TRUE(WaitUntil([&] { return signedIn(main_window::kSignInBrowser); }));
    // The same page in the counter view went without the session: it asks for signing in.
    EXPECT_FALSE(signedIn(main_window::kCounterBrowser));
    EXPECT_EQ(RunScript(QStringLiteral("String(document.querySelectorAll('input[type=password]')"
                                       ".length)"),
                        counter),
              QStringLiteral("1"));

    // Signing in inside the counter view opens a session of that view alone: the HTTP layer
    // keeps the one it had.
    RunScript(QStringLiteral("document.querySelector('form').submit(); 'sent'"), counter);
    ASSERT_TRUE(
        WaitUntil([&] { return RunScript(pageText, counter).contains(QStringLiteral("已登录")); }));
    EXPECT_EQ(SessionInStore(), session);
}

// Started while the back office cannot be reached, the sign-in view shows the program's own short
// page in the part of the view its frame lets show (the view is offset inside it): that the
// sign-in page could not be opened, and a link that opens it again, which works once the back
// office is there.
TEST_F(SignInTest, UnreachableSignInPageSaysSoWhereItShowsAndOpensAgain) {
    int closedPort = 0;
    {
        RawListener gone;
        closedPort = gone.Port();
    }
    const Hosts closed = HostsAt("http://127.0.0.1:" + std::to_string(closedPort));
    EXPECT_FALSE(Load(closed.SignInUrl()));
    const QString notice = QStringLiteral("无法打开直通车后台的登录页面");
    ASSERT_TRUE(WaitUntil([&] {
        return RunScript(QStringLiteral("document.body ? document.body.innerText : ''"))
            .contains(notice);
    }));
    EXPECT_TRUE(RunScript(QStringLiteral("document.querySelector('a').innerText"))
                    .contains(QStringLiteral("重新打开")));

    // Each line's text lies inside the part of the view that shows.
    auto* box = qobject_cast<BrowserBox*>(ui.ControlWidget(main_window::kSignInBrowser));
    const QRect shown(-box->pos(), box->parentWidget()->size());
    ASSERT_FALSE(shown.contains(QRect(QPoint(0, 0), box->size()))) << "the view is not offset";
    const QJsonArray lines =
        QJsonDocument::fromJson(
            RunScript(
                QStringLiteral("JSON.stringify([...document.querySelectorAll('p')].map(p => {"
                               "  const r = document.createRange(); r.selectNodeContents(p);"
                               "  const b = r.getBoundingClientRect();"
                               "  return [p.innerText, b.left, b.top, b.width, b.height]; }))"))
                .toUtf8())
            .array();
    ASSERT_FALSE(lines.isEmpty());
    for (const QJsonValue& line : lines) {
        const QJsonArray text = line.toArray();
        const QRectF at(text[1].toDouble(), text[2].toDouble(), text[3].toDouble(),
                        text[4].toDouble());
        EXPECT_TRUE(QRectF(shown).contains(at))
            << text[0].toString().toStdString() << " at " << at.x() << "," << at.y() << " "
            << at.width() << "x" << at.height() << ", outside " << shown.x() << "," << shown.y()
            << " " << shown.width() << "x" << shown.height();
    }

    // The back office comes up; the link opens its sign-in page.
    sim::SimServer later;
    ASSERT_TRUE(later.Start(closedPort));
    RunScript(QStringLiteral("document.querySelector('a').click(); 'clicked'"));
    EXPECT_TRUE(WaitUntil([&] {
        return RunScript(QStringLiteral("String(document.forms.length)")) == QStringLiteral("1");
    })) << RunScript(QStringLiteral("location.href")).toStdString();
}

// The browser engine speaks the program's language whatever the system's: its pages ask for
// Chinese, and its own texts and formats (error pages, dialogs, dates in scripts) are Chinese.
TEST_F(SignInTest, BrowserEngineSpeaksChinese) {
    ASSERT_TRUE(Load(hosts.SignInUrl()));
    EXPECT_EQ(RunScript(QStringLiteral("navigator.languages.join(',')")).toStdString(), "zh-CN,zh");
    EXPECT_EQ(
        RunScript(QStringLiteral("Intl.DateTimeFormat().resolvedOptions().locale")).toStdString(),
        "zh");
}

} // namespace
} // namespace dalmiro::test
