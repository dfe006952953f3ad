// The tab "淘词分析" end to end on the Qt windows and the substitute services, the way a merchant
// uses it: signed in, on the mining tab, a seed typed, "模式二(长尾词)" at depth "二级", and
// "自动淘词" fills the result list and ends with its message; then, over a list mined at depth
// "一级", "获取数据" fills, grades and colours every row. With DALMIRO_MINING_SCREENSHOT=FILE the
// main window with its level-two rows is saved as a PNG (the README's picture).
#include "app/main_window_controls.h"
#include "gui/list_view.h"
#include "gui/qt_ui.h"
#include "mining_tab/mining_texts.h"
#include "net/cookie_store.h"
#include "sim/sim_server.h"
#include "support/colour_print.h"
#include "support/qt_wait.h"
#include "support/recording_process.h"
#include "support/sim_sign_in.h"
#include "wiring/bindings.h"

#include <QAbstractButton>
#include <QAction>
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
namespace columns = mw::mining_columns;

template <typename Widget> Widget* Control(QtUi& ui, ControlId control) {
    return qobject_cast<Widget*>(ui.ControlWidget(control));
}

struct ShownBox {
    QString title;
    QString text;
};

// The program on the substitute services, its main window open on the mining tab, signed in.
class MiningTabEndToEnd : public ::testing::Test {
  protected:
    MiningTabEndToEnd() {
        ClearCookies();
        EXPECT_TRUE(server.Start());
        ctx.hosts = HostsAt(server.BaseUrl());
        ui.SetEventSink(
            [this](WindowId window, std::string_view source, EventKind kind,
                   const EventArgs& args) { DispatchEvent(ctx, window, source, kind, args); });
        ui.SetAddressOpener([](const std::string&) {});
        // A message box waits for a click: answer it, and remember what it said.
        QObject::connect(&dismisser, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->text()});
                box->close();
            }
        });
        dismisser.start(50);
        ui.OpenWindow(WindowId::Main);
        SignInOverHttp(server); // the session cookie in the store the view shares
        Control<QTabWidget>(ui, mw::kTabs)->setCurrentIndex(mw::kMiningTab);
    }
    ~MiningTabEndToEnd() override {
        dismisser.stop();
        ClearCookies();
    }

    // Types the seed, chooses "模式二(长尾词)" at the depth and clicks "自动淘词"; the run goes
    // inside the click, letting events run, and returns once its message has closed.
    void MineLongTail(const QString& seed, int depth) {
        Control<QLineEdit>(ui, mw::kSeedBox)->setText(seed);
        Control<QRadioButton>(ui, mw::kLongTailModeRadio)->click();
        Control<QComboBox>(ui, mw::kDepthCombo)->setCurrentIndex(depth);
        Control<QAbstractButton>(ui, mw::kAutoMineButton)->click();
    }

    sim::SimServer server;
    ProgramState state;
    QtUi ui;
    test::RecordingProcess process;
    AppContext ctx{ui, state, process, {}};
    std::vector<ShownBox> boxes;
    QTimer dismisser;
};

TEST_F(MiningTabEndToEnd, ALevelTwoRunFillsTheListAndEndsWithItsMessage) {
    ASSERT_FALSE(state.platform.loginToken.empty());
    MineLongTail(QStringLiteral("连衣裙"), 1); // "二级"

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
}

TEST_F(MiningTabEndToEnd, FetchingDataOverAMinedListFillsGradesAndColoursEveryRow) {
    ASSERT_FALSE(state.platform.loginToken.empty());
    MineLongTail(QStringLiteral("半身裙"), 0); // "一级"
    ASSERT_EQ(boxes.size(), 1u);
    const std::vector<Text> keywords = ui.ListColumnTexts(mw::kMiningList, columns::kKeyword);
    ASSERT_GT(keywords.size(), 50u);

    Control<QLineEdit>(ui, mw::kDelayBox)->setText(QStringLiteral("0"));
    Control<QLineEdit>(ui, mw::kProfitBox)->setText(QStringLiteral("30"));
    // Chosen from the list's popup menu; the run goes inside, letting events run.
    ui.MenuAction(mw::kFetchDataMenu)->trigger();
    EXPECT_EQ(boxes.size(), 1u) << "the run ends without a message";

    const int count = static_cast<int>(keywords.size());
    EXPECT_EQ(ui.ProgressMaximum(mw::kFetchProgress), count);
    EXPECT_EQ(ui.ProgressPosition(mw::kFetchProgress), count);
    const std::set<std::string> grades(std::begin(mining_texts::kGradeSuffixes),
                                       std::end(mining_texts::kGradeSuffixes));
    const auto graded = [&grades](const Text& cell) {
        const std::string text = GbkToUtf8(cell);
        const std::size_t bar = text.find('|');
        return bar != std::string::npos && grades.contains(text.substr(bar));
    };
    const ListModel& model = Control<ListView>(ui, mw::kMiningList)->Model();
    const std::vector<std::vector<Text>> rows = ui.ListRows(mw::kMiningList);
    ASSERT_EQ(rows.size(), keywords.size());
    for (int row = 0; row < count; ++row) {
        const std::vector<Text>& cells = rows[static_cast<std::size_t>(row)];
        SCOPED_TRACE(GbkToUtf8(cells[columns::kKeyword]));
        for (int column = columns::kImpressions; column < columns::kCount; ++column)
            EXPECT_FALSE(cells[static_cast<std::size_t>(column)].empty()) << column;
        // The page's count, whatever else on it is counted in 万.
        EXPECT_EQ(cells[columns::kItemCount],
                  std::to_string(server.Data().ItemCount(GbkToUtf8(cells[columns::kKeyword]))));
        EXPECT_TRUE(graded(cells[columns::kPlatformMultiple]));
        EXPECT_TRUE(graded(cells[columns::kSearchMultiple]));
        for (int column = columns::kKeyword; column < columns::kCount; ++column) {
            const auto paint = model.CellPaintAt(row, column);
            ASSERT_TRUE(paint.has_value()) << column;
            EXPECT_EQ(paint->text, column % 2 == 1 ? colours::kGreen : colours::kLightBlue)
                << column;
        }
    }
}

} // namespace
} // namespace dalmiro::test
