// The program end to end on the Qt windows and the substitute services, the way a merchant uses
// it: the start-up opens the sign-in page, the merchant signs in inside the browser view, switches
// to "直通车分析", loads and picks a campaign and an item, and "获取关键词" opens the ranking
// window with the ad group's keywords. With DALMIRO_RANKING_SCREENSHOT=FILE the ranking window
// is saved as a PNG (the README's picture).
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/browser_view.h"
#include "gui/qt_ui.h"
#include "net/cookie_store.h"
#include "ranking_window/bid_amount.h"
#include "sim/sessions.h"
#include "sim/sim_server.h"
#include "support/qt_wait.h"
#include "support/recording_process.h"
#include "wiring/bindings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <optional>

namespace dalmiro::test {
namespace {

std::string SessionInStore() {
    for (const Cookie& cookie : AllCookies())
        if (cookie.name == sim::kSessionCookieName)
            return cookie.value;
    return {};
}

template <typename Widget> Widget* Control(QtUi& ui, ControlId control) {
    return qobject_cast<Widget*>(ui.ControlWidget(control));
}

TEST(RankingWindowEndToEnd, SigningInInTheViewLeadsToTheRankingWindow) {
    ClearCookies();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    ProgramState state;
    RecordingProcess process;
    QtUi ui;
    AppContext ctx{ui, state, process, HostsAt(server.BaseUrl())};
    ui.SetEventSink(
        [&ctx](WindowId window, std::string_view source, EventKind kind, const EventArgs& args) {
            DispatchEvent(ctx, window, source, kind, args);
        });
    ui.SetAddressOpener([](const std::string&) {});
    // Any message box would wait for a click: answer it, and remember that one came up.
    std::vector<QString> boxes;
    QTimer dismisser;
    QObject::connect(&dismisser, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            boxes.push_back(modal->windowTitle());
            modal->close();
        }
    });
    dismisser.start(100);

    ui.OpenWindow(WindowId::Main); // the start-up loads the sign-in page into the view
    auto* box = Control<BrowserBox>(ui, main_window::kSignInBrowser);
    ASSERT_NE(box, nullptr);
    QWebEngineView* view = box->EnsureView();
    const auto script = [&](const QString& code) {
        bool done = false;
        QString result;
        view->page()->runJavaScript(code, [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        WaitUntil([&] { return done; });
        return result;
    };
    // The browser engine starts slowly under the sanitizers: a generous limit for a broken build.
    constexpr int kBrowserLimitMs = 60000;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return script(QStringLiteral("String(document.forms.length)")) == QStringLiteral("1");
        },
        kBrowserLimitMs))
        << "the sign-in form never showed";
    script(QStringLiteral("document.querySelector('form').submit(); 'sent'"));
    ASSERT_TRUE(WaitUntil([] { return !SessionInStore().empty(); }, kBrowserLimitMs));

    Control<QTabWidget>(ui, main_window::kTabs)->setCurrentIndex(1);
    EXPECT_EQ(state.platform.loginToken, server.TokenOf(SessionInStore()));

    Control<QAbstractButton>(ui, main_window::kGetCampaignsButton)->click();
    const auto campaigns = server.Data().Campaigns();
    ASSERT_EQ(Control<QComboBox>(ui, main_window::kCampaignCombo)->count(),
              static_cast<int>(campaigns.size()));
    Control<QComboBox>(ui, main_window::kCampaignCombo)->setCurrentIndex(0);
    Control<QAbstractButton>(ui, main_window::kGetItemsButton)->click();
    ASSERT_EQ(Control<QComboBox>(ui, main_window::kItemCombo)->count(),
              static_cast<int>(campaigns[0].items.size()));
    Control<QComboBox>(ui, main_window::kItemCombo)->setCurrentIndex(0);
    // The ranking window shows before its rows load: looked at from inside the load (its request
    // lets events run), the first time the window exists.
    std::optional<bool> shownAtLoad;
    int rowsAtLoad = -1;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (shownAtLoad || !ui.IsWindowOpen(WindowId::Analysis))
            return;
        shownAtLoad = ui.IsWindowVisible(WindowId::Analysis);
        rowsAtLoad = ui.ListRowCount(ranking_window::kRankList);
    });
    probe.start();
    Control<QAbstractButton>(ui, main_window::kGetKeywordsButton)->click();
    probe.stop();

    const auto keywords = campaigns[0].items[0].keywords;
    ASSERT_TRUE(shownAtLoad.has_value());
    EXPECT_TRUE(*shownAtLoad);
    EXPECT_LT(rowsAtLoad, static_cast<int>(keywords.size()));
    ASSERT_TRUE(WaitUntil([&] {
        return ui.ListRowCount(ranking_window::kRankList) == static_cast<int>(keywords.size());
    }));
    for (int row = 0; row < static_cast<int>(keywords.size()); ++row) {
        const auto cell = [&](int column) {
            return ui.ListCellText(ranking_window::kRankList, row, column);
        };
        namespace columns = ranking_window::rank_columns;
        EXPECT_EQ(cell(columns::kNumber), std::to_string(row + 1));
        EXPECT_EQ(cell(columns::kKeyword), Gbk(keywords[row].word));
        EXPECT_EQ(cell(columns::kBid), BidYuanText(static_cast<double>(keywords[row].maxPriceFen)));
        EXPECT_EQ(cell(columns::kKeywordId), keywords[row].keywordId);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

    if (const QByteArray file = qgetenv("DALMIRO_RANKING_SCREENSHOT"); !file.isEmpty()) {
        QWidget* window = ui.WindowWidget(WindowId::Analysis);
        window->raise();
        RunWaitingEvents(); // the list's deferred layout and paint
        EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(file), "PNG"));
    }
    ui.CloseWindow(WindowId::Analysis);
    dismisser.stop();
    ClearCookies();
}

} // namespace
} // namespace dalmiro::test
