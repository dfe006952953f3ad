// "开始查询" end to end on the Qt windows and the substitute services, the way a merchant uses it:
// signed in, on "直通车分析" a campaign and an item chosen, "获取关键词" opens the ranking window,
// a right click on the list opens its menu and "开始查询" runs over every keyword, with its real
// pauses, until the completion message. The substitute back office answers five of the seven
// keywords with weeks of known grades, one with no record at all, and the last with its own
// figures. With DALMIRO_ANALYSIS_SCREENSHOT=FILE the finished ranking window is saved as a PNG
// (the README's picture).
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/qt_colour.h"
#include "net/cookie_store.h"
#include "ranking_window/ranking_texts.h"
#include "sim/sim_server.h"
#include "support/qt_program.h"
#include "support/qt_wait.h"
#include "support/sim_sign_in.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace dalmiro::test {
namespace {

namespace mw = main_window;
namespace rw = ranking_window;
namespace columns = rw::rank_columns;

// A week whose impressions and prices move from day to day, of ratio ctr × competition ÷ cvr, the
// rates in percent as the back office reports them.
std::vector<sim::SimMarketDay> Week(long long impression, long long ctr, long long competition,
                                    long long cvr) {
    const int swing[] = {104, 97, 101, 95, 103, 99, 100};
    std::vector<sim::SimMarketDay> days;
    for (const int percent : swing) {
        days.push_back({.impression = impression * percent / 100,
                        .price = 80 * (200 - percent) / 100,
                        .ctr = ctr,
                        .competition = competition,
                        .cvr = cvr,
                        .avgPrice = 65 * percent / 100});
    }
    return days;
}

TEST(AnalysisRunEndToEnd, StartQueryGradesEveryKeywordAndEndsWithItsMessage) {
    ClearCookies();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    const sim::SimItem item = server.Data().Campaigns()[0].items[0];
    ASSERT_EQ(item.keywords.size(), 7u);
    const struct {
        std::vector<sim::SimMarketDay> week; // empty: no record
        bool ownFigures;                     // the services' own week for the keyword
        std::string grade;
        Colour colour; // of the grade cell's text; black for an uncoloured cell
    } rows[] = {
        {Week(12000, 3, 8, 6), false, "很好", colours::kBlue},
        {{}, true, "神祠", colours::kRed},
        {Week(8000, 4, 14, 7), false, "高级词", colours::kOrange},
        {Week(20000, 1, 4, 8), false, "一般", colours::kBlack},
        {Week(3000, 1, 1, 12), false, "很差", colours::kBlack},
        {{}, false, "", colours::kBlack},
        {Week(15000, 6, 60, 4), false, "神祠", colours::kRed},
    };
    for (std::size_t i = 0; i < item.keywords.size(); ++i) {
        if (!rows[i].ownFigures)
            server.Data().SetMarketDays(item.keywords[i].word, rows[i].week);
    }

    QtProgram program(server.BaseUrl());
    QtUi& ui = program.ui;
    const ProgramState& state = program.state;
    ui.OpenWindow(WindowId::Main);
    SignInOverHttp(server); // the session cookie in the store the view shares
    program.Control<QTabWidget>(mw::kTabs)->setCurrentIndex(mw::kCampaignTab);
    ASSERT_FALSE(state.platform.loginToken.empty());
    program.Control<QAbstractButton>(mw::kGetCampaignsButton)->click();
    program.Control<QComboBox>(mw::kCampaignCombo)->setCurrentIndex(0);
    program.Control<QAbstractButton>(mw::kGetItemsButton)->click();
    program.Control<QComboBox>(mw::kItemCombo)->setCurrentIndex(0);
    program.Control<QAbstractButton>(mw::kGetKeywordsButton)->click();
    ASSERT_TRUE(WaitUntil([&] { return ui.ListRowCount(rw::kRankList) == 7; }));

    // A right click on the first row opens the list's menu; Return on "开始查询" chooses it. The
    // run goes inside that key press, letting events run; it returns once its message has closed.
    auto* list = program.Control<QAbstractItemView>(rw::kRankList);
    ASSERT_NE(list, nullptr);
    RunWaitingEvents();
    const QPoint onFirstRow = list->visualRect(list->model()->index(0, columns::kKeyword)).center();
    QMouseEvent press(QEvent::MouseButtonPress, onFirstRow,
                      list->viewport()->mapToGlobal(onFirstRow), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* startQuery = ui.MenuAction(rw::kStartQueryMenu);
    ASSERT_TRUE(menu->actions().contains(startQuery));
    menu->setActiveAction(startQuery);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &enter);
    ASSERT_TRUE(WaitUntil([&] { return !program.boxes.empty(); }, 120000));

    ASSERT_EQ(program.boxes.size(), 1u);
    EXPECT_EQ(program.boxes[0].title.toStdString(), ranking_texts::kAnalysisDoneCaption);
    EXPECT_EQ(program.boxes[0].text.toStdString(), ranking_texts::kAnalysisDone);
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        const auto cell = [&](int column) {
            return GbkToUtf8(ui.ListCellText(rw::kRankList, row, column));
        };
        EXPECT_EQ(cell(columns::kGrade), rows[row].grade);
        EXPECT_EQ(cell(columns::kSearchCount).empty(), rows[row].grade.empty());
        const QVariant foreground =
            list->model()->index(row, columns::kGrade).data(Qt::ForegroundRole);
        EXPECT_EQ(foreground.value<QColor>(), ToQColor(rows[row].colour));
    }

    if (const QByteArray file = qgetenv("DALMIRO_ANALYSIS_SCREENSHOT"); !file.isEmpty()) {
        QWidget* window = ui.WindowWidget(WindowId::Analysis);
        window->raise();
        // The right click selected the first row; without the selection its colour shows.
        ui.SetListSelectedRow(rw::kRankList, -1);
        RunWaitingEvents(); // the list's deferred layout and paint
        EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(file), "PNG"));
    }
    ui.CloseWindow(WindowId::Analysis);
    ClearCookies();
}

} // namespace
} // namespace dalmiro::test
