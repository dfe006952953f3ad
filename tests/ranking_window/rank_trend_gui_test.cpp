// The trend window on the real Qt windows: two "开始查询" runs of the real program on the
// substitute services with "更新出价" between them, then "排名走势" on the keyword shows both runs
// and the bid change between them (a marked point of the bid line) in its chart and table. A
// keyword never recorded shows the window's one line only. With DALMIRO_TREND_SCREENSHOT=FILE the
// trend window is saved as a PNG (the README's picture).
#include "app/history_texts.h"
#include "app/keyword_history.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/gui_text.h"
#include "gui/trend_window.h"
#include "history/history_store.h"
#include "net/cookie_store.h"
#include "ranking_window/bid_amount.h"
#include "sim/sim_server.h"
#include "support/list_commands_fixture.h"
#include "support/qt_program.h"
#include "support/qt_wait.h"
#include "support/sim_sign_in.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace dalmiro::test {
namespace {

namespace columns = rw::rank_columns;

// Seven days of market figures scaled by the swing percents with integer division; impression
// rises with the percent while price falls. For 104 and 12000: impression 12480, price 80*96/100 =
// 76, avgPrice 65*104/100 = 67.
std::vector<sim::SimMarketDay> Week(long long impression) {
    const int swing[] = {104, 97, 101, 95, 103, 99, 100};
    std::vector<sim::SimMarketDay> days;
    for (const int percent : swing) {
        sim::SimMarketDay day{};
        day.impression = impression * percent / 100;
        day.price = 80 * (200 - percent) / 100;
        day.ctr = 3;
        day.competition = 120;
        day.cvr = 90;
        day.avgPrice = 65 * percent / 100;
        days.push_back(day);
    }
    return days;
}

TEST(RankTrendEndToEnd, TwoRunsWithABidChangeShowInTheTrendWindow) {
    ClearCookies();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    const sim::SimItem item = server.Data().Campaigns()[0].items[0];
    const std::string word = item.keywords[0].word;
    const std::vector<std::string> others = {"700000000001", "700000000002", "700000000003"};
    // The item stands third among four ads, so the first run's rank cell reads "3".
    server.Data().SetRankedAdIds(word, {others[0], others[1], item.itemId, others[2]});
    server.Data().SetMarketDays(word, Week(12000));

    TempFolder folder;
    QtProgram program(server.BaseUrl());
    program.state.history.UseFile(folder.Path("history.sqlite3"), OpenHistoryStore);
    QtUi& ui = program.ui;
    ui.OpenWindow(WindowId::Main);
    SignInOverHttp(server);
    program.OpenRankingWindow();
    // The first keyword is kept and the rest deleted, so each run queries a single keyword.
    ASSERT_TRUE(WaitUntil([&] { return ui.ListRowCount(rw::kRankList) > 1; }));
    // The first keyword alone: a run without pauses.
    std::vector<int> rest;
    for (int row = 1; row < ui.ListRowCount(rw::kRankList); ++row)
        rest.push_back(row);
    ui.ListDeleteRows(rw::kRankList, rest);

    // A run ends with a message box, so it counts program.boxes before the trigger and waits up to
    // 60000 ms for a new one.
    const auto runAnalysis = [&] {
        const std::size_t boxes = program.boxes.size();
        ui.MenuAction(rw::kStartQueryMenu)->trigger();
        ASSERT_TRUE(WaitUntil([&] { return program.boxes.size() > boxes; }, 60000));
    };
    // The history keeps times to the second: each step waits for the next second, so that the
    // trend shows them in the order they happened.
    const auto nextSecond = [] {
        const std::string now = HistoryTimeText(CurrentClock().Now());
        ASSERT_TRUE(WaitUntil([&] { return HistoryTimeText(CurrentClock().Now()) != now; }));
    };
    runAnalysis();
    ASSERT_EQ(GbkToUtf8(ui.ListCellText(rw::kRankList, 0, columns::kRank)), "3");
    nextSecond();

    // The merchant doubles the bid (no jump to confirm); the next run finds the item first.
    const Text raised = BidYuanText(static_cast<double>(2 * item.keywords[0].maxPriceFen));
    ui.SetListSelectedRow(rw::kRankList, 0);
    // Queued before the trigger, this fires inside the modal input dialog's event loop, types the
    // numeric form of the raised bid and accepts; with no such dialog active it does nothing and
    // the wait below fails.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            dialog->setTextValue(FromGbk(BidYuanNumber(raised)));
            dialog->accept();
        }
    });
    ui.MenuAction(rw::kUpdateBidMenu)->trigger();
    ASSERT_TRUE(WaitUntil([&] {
        return ui.ListCellText(rw::kRankList, 0, columns::kBid) == raised;
    })) << GbkToUtf8(ui.ListCellText(rw::kRankList, 0, columns::kBid));
    // Now the item is first among three, so the second run records rank 1.
    server.Data().SetRankedAdIds(word, {item.itemId, others[0], others[1]});
    nextSecond();
    runAnalysis();

    ui.SetListSelectedRow(rw::kRankList, 0);
    ui.MenuAction(rw::kRankTrendMenu)->trigger();
    TrendWindow* trend = ui.Trend();
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return trend->isVisible(); }));
    EXPECT_EQ(trend->windowTitle(), FromUtf8("排名走势 - " + word));
    EXPECT_FALSE(trend->Notice()->isVisible());
    QTableWidget* table = trend->Table();
    // Three rows in time order: the first run, the bid update, the second run.
    ASSERT_EQ(table->rowCount(), 3);
    // The column is found by its header title; a missing title yields "no column …", so the check
    // fails with a readable value instead of crashing.
    const auto cell = [&](int row, const std::string& title) {
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->horizontalHeaderItem(column)->text() == FromUtf8(title))
                return table->item(row, column)->text().toStdString();
        return std::string("no column ") + title;
    };
    const Text before = BidYuanText(static_cast<double>(item.keywords[0].maxPriceFen));
    EXPECT_EQ(cell(0, "排名"), "3");
    EXPECT_EQ(cell(0, "当前出价"), GbkToUtf8(before));
    EXPECT_EQ(cell(1, "来源"), "更新出价");
    // The bid-update row has no rank.
    EXPECT_EQ(cell(1, "排名"), "");
    EXPECT_EQ(cell(1, "当前出价"), GbkToUtf8(before) + " → " + GbkToUtf8(raised));
    EXPECT_EQ(cell(2, "排名"), "1");
    EXPECT_EQ(cell(2, "当前出价"), GbkToUtf8(raised));

    const QList<QAbstractSeries*> series = trend->Chart()->chart()->series();
    ASSERT_EQ(series.size(), 3);
    auto* rank = qobject_cast<QLineSeries*>(series[0]);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->name(), QStringLiteral("排名"));
    // The x value is the table row index, so the rank line has points only at rows 0 and 2.
    EXPECT_EQ(rank->points(), (QList<QPointF>{{0, 3}, {2, 1}}));
    // Fen divided by 100 gives yuan: a 50-fen max price is raised to 100 fen, 1.0 yuan.
    const double raisedYuan = static_cast<double>(2 * item.keywords[0].maxPriceFen) / 100.0;
    auto* bid = qobject_cast<QLineSeries*>(series[1]);
    ASSERT_NE(bid, nullptr);
    ASSERT_EQ(bid->points().size(), 3);
    // The bid line has a point at every row, the change at x 1 included.
    EXPECT_EQ(bid->points()[1], QPointF(1, raisedYuan)) << "the change is a point of the line";
    auto* marks = qobject_cast<QScatterSeries*>(series[2]);
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->name(), QStringLiteral("调价"));
    // The change marks are a scatter series holding only the update's point.
    EXPECT_EQ(marks->points(), (QList<QPointF>{{1, raisedYuan}}));

    // The window is raised and pending events run before grabbing, so the saved PNG shows it
    // drawn.
    if (const QByteArray file = qgetenv("DALMIRO_TREND_SCREENSHOT"); !file.isEmpty()) {
        trend->raise();
        RunWaitingEvents();
        EXPECT_TRUE(trend->grab().save(QString::fromLocal8Bit(file), "PNG"));
    }
    // Cookies are cleared again, as at the start.
    ui.CloseWindow(WindowId::Analysis);
    ClearCookies();
}

TEST(TrendWindowTest, AKeywordNeverRecordedShowsOnlyItsLine) {
    // Port 9 of localhost with no server started: the view is shown directly, with only a title
    // and the notice set.
    QtProgram program("http://127.0.0.1:9");
    TrendView view;
    view.title = Gbk("数据走势 - 乙");
    view.notice = Gbk(history_texts::kNeverRecorded);
    program.ui.ShowTrend(view);
    TrendWindow* trend = program.ui.Trend();
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return trend->isVisible(); }));
    EXPECT_EQ(trend->windowTitle(), QStringLiteral("数据走势 - 乙"));
    EXPECT_TRUE(trend->Notice()->isVisible());
    EXPECT_EQ(trend->Notice()->text(), FromUtf8(history_texts::kNeverRecorded));
    // With a notice set, the chart and the table stay hidden.
    EXPECT_FALSE(trend->Chart()->isVisible());
    EXPECT_FALSE(trend->Table()->isVisible());
}

} // namespace
} // namespace dalmiro::test
