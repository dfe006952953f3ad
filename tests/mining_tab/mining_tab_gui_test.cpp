// The tab "淘词分析" end to end on the Qt windows and the substitute services, the way a merchant
// uses it: signed in, on the mining tab, a seed typed, "模式二(长尾词)" at depth "二级", and
// "自动淘词" fills the result list and ends with its message. With DALMIRO_MINING_SCREENSHOT=FILE
// the main window with its rows is saved as a PNG (the README's picture).
#include "app/main_window_controls.h"
#include "gui/qt_ui.h"
#include "mining_tab/mining_texts.h"
#include "net/cookie_store.h"
#include "sim/sim_server.h"
#include "support/qt_wait.h"
#include "support/recording_process.h"
#include "support/sim_sign_in.h"
#include "wiring/bindings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace dalmiro::test {
namespace {

namespace mw = main_window;

template <typename Widget> Widget* Control(QtUi& ui, ControlId control) {
    return qobject_cast<Widget*>(ui.ControlWidget(control));
}

struct ShownBox {
    QString title;
    QString text;
};

TEST(MiningTabEndToEnd, ALevelTwoRunFillsTheListAndEndsWithItsMessage) {
    ClearCookies();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    ProgramState state;
    QtUi ui;
    test::RecordingProcess process;
    AppContext ctx{ui, state, process, HostsAt(server.BaseUrl())};
    ui.SetEventSink(
        [&ctx](WindowId window, std::string_view source, EventKind kind, const EventArgs& args) {
            DispatchEvent(ctx, window, source, kind, args);
        });
    ui.SetAddressOpener([](const std::string&) {});
    // A message box waits for a click: answer it, and remember what it said.
    std::vector<ShownBox> boxes;
    QTimer dismisser;
    QObject::connect(&dismisser, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back({box->windowTitle(), box->text()});
            box->close();
        }
    });
    dismisser.start(50);

    ui.OpenWindow(WindowId::Main);
    SignInOverHttp(server); // the session cookie in the store the view shares
    Control<QTabWidget>(ui, mw::kTabs)->setCurrentIndex(mw::kMiningTab);
    ASSERT_FALSE(state.platform.loginToken.empty());

    Control<QLineEdit>(ui, mw::kSeedBox)->setText(QStringLiteral("连衣裙"));
    Control<QRadioButton>(ui, mw::kLongTailModeRadio)->click();
    Control<QComboBox>(ui, mw::kDepthCombo)->setCurrentIndex(1); // "二级"
    // The run goes inside the click, letting events run; it returns once its message has closed.
    Control<QAbstractButton>(ui, mw::kAutoMineButton)->click();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title.toStdString(), mining_texts::kAutoMiningCaption);
    EXPECT_EQ(boxes[0].text.toStdString(), mining_texts::kLevelTwoMiningDone);
    EXPECT_FALSE(Control<QRadioButton>(ui, mw::kBroadModeRadio)->isChecked());

    // Every level-two word is listed once; the result keywords are distinct, numbered 1 … n.
    const std::vector<Text> levelTwo =
        ui.ListColumnTexts(mw::kSecondWorkList, mw::work_columns::kKeyword);
    EXPECT_GT(levelTwo.size(), 100u);
    EXPECT_EQ(std::set<Text>(levelTwo.begin(), levelTwo.end()).size(), levelTwo.size());
    const std::vector<std::vector<Text>> rows = ui.ListRows(mw::kMiningList);
    ASSERT_GT(rows.size(), 2000u);
    std::set<Text> keywords;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i][mw::mining_columns::kNumber], std::to_string(i + 1));
        keywords.insert(rows[i][mw::mining_columns::kKeyword]);
        EXPECT_EQ(rows[i][mw::mining_columns::kKeyword].find('<'), std::string::npos)
            << "no markup left";
    }
    EXPECT_EQ(keywords.size(), rows.size());

    if (const QByteArray file = qgetenv("DALMIRO_MINING_SCREENSHOT"); !file.isEmpty()) {
        QWidget* window = ui.WindowWidget(WindowId::Main);
        window->raise();
        RunWaitingEvents(); // the list's deferred layout and paint
        EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(file), "PNG"));
    }
    dismisser.stop();
    ClearCookies();
}

} // namespace
} // namespace dalmiro::test
