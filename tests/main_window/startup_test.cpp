// The start-up sequence of MainWindow against the substitute services.
#include "app/main_window_controls.h"
#include "net/http.h"
#include "sim/sim_server.h"
#include "support/app_harness.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

using test::AppHarness;
using namespace main_window;
constexpr WindowId kMain = WindowId::Main;

// The title of the page the substitute services answer at the address; empty when none answered
// (so an address is judged by what the server makes of it, not by spelling it again).
std::string ServedTitle(const std::string& url) {
    const HttpGetReply reply = HttpGetFull(url);
    const std::size_t start = reply.body.find("<title>");
    const std::size_t end = reply.body.find("</title>");
    if (reply.status != 200 || start == std::string::npos || end == std::string::npos)
        return {};
    return reply.body.substr(start + 7, end - start - 7);
}

class StartUp : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Start(0));
        hosts_ = HostsAt(server_.BaseUrl());
    }

    // Creates MainWindow the way the program does.
    void Start(AppHarness& app) { app.ui.FireCreated(kMain); }

    // Everything the sequence leaves behind when the merchant did not take an update.
    void ExpectRunning(AppHarness& app) {
        EXPECT_TRUE(app.ui.IsWindowOpen(kMain));
        EXPECT_TRUE(app.ui.IsWindowVisible(kMain));
        EXPECT_TRUE(app.ui.IsWindowEnabled(kMain));
        EXPECT_EQ(ServedTitle(app.ui.LoadedUrlOf(kSignInBrowser)), "淘宝直通车 - 登录");
        EXPECT_EQ(ServedTitle(app.ui.LoadedUrlOf(kCounterBrowser)), "访问统计");
        const std::string website = app.ui.GetLink(kWebsiteLink);
        EXPECT_EQ(ServedTitle(website), "淘词助手 - 官方网站");
        EXPECT_EQ(app.ui.GetText(kWebsiteLink), Gbk("Dalmiro软件官网：") + website);
        EXPECT_EQ(app.ui.AppliedSkins(), std::vector<int>{6});
        EXPECT_EQ(app.ui.Picture(kContactPicture).substr(0, 3), "GIF");
        EXPECT_EQ(app.state.report.end, "2013-2-28");
        EXPECT_EQ(app.state.report.start, "2013-2-22");
        EXPECT_TRUE(app.ui.OpenedAddresses().empty());
    }

    sim::SimServer server_;
    Hosts hosts_;
    ScopedClock clock_{std::make_shared<FakeClock>(LocalDate{2013, 3, 1})};
};

TEST_F(StartUp, OffersTheUpdateOnlyForANewerVersion) {
    struct Case {
        const char* version;
        bool present;
        bool offered;
    };
    const Case cases[] = {
        {"1.6", true, true},   {"1.5", true, false},
        {"1.4", true, false},  {"x1", true, false}, // no number
        {"1.6", false, false},                      // the page names no version
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.present ? "" : " (no entries)"));
        sim::SimNotice notice;
        notice.present = c.present;
        notice.version = c.version;
        server_.Data().SetNotice(notice);
        AppHarness app(hosts_);
        app.ui.ScriptMessageAnswer(MessageAnswer::Cancel);
        Start(app);
        const auto messages = app.ui.Messages();
        ASSERT_EQ(messages.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(messages[0].text, Gbk("检测已有新版本，是否要更新？"));
            EXPECT_EQ(messages[0].caption, Gbk("友情提醒"));
            EXPECT_EQ(messages[0].buttons, MessageButtons::OkCancel);
        }
        ExpectRunning(app); // Cancel goes on exactly as without an offer
    }
}

TEST_F(StartUp, SetsTheAnnouncementLine) {
    sim::SimNotice notice;
    notice.text = "新品上线，欢迎试用";
    notice.link = "http://news.example/2013";
    server_.Data().SetNotice(notice);
    AppHarness app(hosts_);
    Start(app);
    EXPECT_EQ(app.ui.GetText(kAnnouncementLink), Gbk("新品上线，欢迎试用"));
    EXPECT_EQ(app.ui.GetLink(kAnnouncementLink), "http://news.example/2013");
    ExpectRunning(app);
}

TEST_F(StartUp, APageWithoutEntriesLeavesTheAnnouncementLineEmpty) {
    sim::SimNotice notice;
    notice.present = false;
    server_.Data().SetNotice(notice);
    AppHarness app(hosts_);
    Start(app);
    EXPECT_EQ(app.ui.GetText(kAnnouncementLink), "");
    EXPECT_EQ(app.ui.GetLink(kAnnouncementLink), "");
    ExpectRunning(app);
}

TEST_F(StartUp, AcceptingTheUpdateClosesTheProgramAndOpensTheUpdateAddress) {
    sim::SimNotice notice;
    notice.version = "1.6";
    notice.updateAddress = hosts_.maker + "/dalmiro-1.6.exe";
    server_.Data().SetNotice(notice);
    AppHarness app(hosts_);
    app.ui.ScriptMessageAnswer(MessageAnswer::Ok);
    Start(app);
    EXPECT_FALSE(app.ui.IsWindowOpen(kMain));
    EXPECT_EQ(app.process.Quits(), 1);
    EXPECT_EQ(app.ui.OpenedAddresses(), std::vector<std::string>{notice.updateAddress});
    // Nothing else of the sequence ran.
    EXPECT_TRUE(app.ui.LoadedUrls().empty());
    EXPECT_TRUE(app.ui.AppliedSkins().empty());
    EXPECT_EQ(app.state.report.end, "");
}

// The page comes over plain HTTP: taking the offer opens its update address only on the maker's
// own host. Any other address is not opened; the merchant is told so in one line, and the
// program goes on as after declining.
TEST_F(StartUp, TakingTheUpdateOpensOnlyAnAddressOnTheMakersHost) {
    const std::string origin = server_.BaseUrl(); // the maker's host and port
    const struct {
        std::string address;
        bool opened;
    } cases[] = {
        {hosts_.maker + "/setup-1.6.exe", true},
        {origin + "/downloads/setup-1.6.exe", true},
        {"http://download.example/dalmiro-1.6.exe", false},
        {origin + "@download.example/setup.exe", false},
        {"http://127.0.0.1.download.example/setup.exe", false},
        {"https://download.example/setup.exe", false},
        {"file:///etc/passwd", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        sim::SimNotice notice;
        notice.version = "1.6";
        notice.updateAddress = c.address;
        server_.Data().SetNotice(notice);
        AppHarness app(hosts_);
        app.ui.ScriptMessageAnswer(MessageAnswer::Ok);
        Start(app);
        const auto messages = app.ui.Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].text, Gbk("检测已有新版本，是否要更新？"));
        if (c.opened) {
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_FALSE(app.ui.IsWindowOpen(kMain));
            EXPECT_EQ(app.ui.OpenedAddresses(), std::vector<std::string>{c.address});
        } else {
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1].text, Gbk("更新地址不在官网上，没有打开；请到官网下载新版本。"));
            EXPECT_EQ(messages[1].icon, MessageIcon::Warning);
            ExpectRunning(app);
        }
    }
}

// The announcement line opens its link in the merchant's browser when clicked: only a web
// address, never a local file or another program's scheme.
TEST_F(StartUp, TheAnnouncementLinkIsOnlyAWebAddress) {
    const struct {
        const char* address;
        bool kept;
    } cases[] = {
        {"https://news.example/2013", true}, {"HTTP://news.example/", true},
        {"file:///etc/passwd", false},       {"C:\\Windows\\System32\\calc.exe", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        sim::SimNotice notice;
        notice.link = c.address;
        server_.Data().SetNotice(notice);
        AppHarness app(hosts_);
        Start(app);
        EXPECT_EQ(app.ui.GetLink(kAnnouncementLink), c.kept ? c.address : "");
    }
}

TEST_F(StartUp, UnreachableMakerStillStartsWithEmptyAnnouncementAndPicture) {
    Hosts hosts = hosts_;
    hosts.maker = "http://127.0.0.1:1"; // nothing listens there
    AppHarness app(hosts);
    Start(app);
    EXPECT_TRUE(app.ui.Messages().empty());
    EXPECT_EQ(app.ui.GetText(kAnnouncementLink), "");
    EXPECT_EQ(app.ui.Picture(kContactPicture), "");
    EXPECT_TRUE(app.ui.IsWindowVisible(kMain));
    EXPECT_EQ(app.state.report.start, "2013-2-22");
}

TEST_F(StartUp, TheWebLinkCaptionShowsANonAsciiMakerAddressAsGbk) {
    Hosts hosts = hosts_;
    hosts.maker = "http://127.0.0.1:1/淘词"; // nothing listens there
    AppHarness app(hosts);
    Start(app);
    EXPECT_EQ(app.ui.GetText(kWebsiteLink), Gbk("Dalmiro软件官网：http://127.0.0.1:1/淘词/"));
    EXPECT_EQ(app.ui.GetLink(kWebsiteLink), "http://127.0.0.1:1/淘词/");
}

} // namespace
} // namespace dalmiro
