// "定时查询" on the real Qt windows against the substitute services: a "开始查询" first, then a
// watch confirmed in the real dialog, whose first run finds the keywords three places lower (the
// services drift) and says so in the status line and the alert list under the ranking list,
// without a message box; "停止定时" ends it. The pauses go through a clock that takes no time. With
// DALMIRO_WATCH_SCREENSHOT=FILE the ranking window after the alerts is saved as a PNG (the
// README's picture).
#include "app/ranking_window_controls.h"
#include "gui/gui_text.h"
#include "gui/watch_dialog.h"
#include "history/history_store.h"
#include "net/cookie_store.h"
#include "sim/sim_server.h"
#include "support/fake_clock.h"
#include "support/list_commands_fixture.h"
#include "support/qt_program.h"
#include "support/qt_wait.h"
#include "support/sim_sign_in.h"
#include "util/clock.h"
#include "util/event_pump.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace dalmiro::test {
namespace {

namespace rw = ranking_window;

// Waits that let events run once and take no time; `afterWait` runs after each.
class InstantClock final : public Clock {
  public:
    std::function<void()> afterWait;
    LocalDate Today() override { return {2024, 5, 20}; }
    LocalDateTime Now() override { return {{2024, 5, 20}, 14, 0, 0}; }
    WaitEnd Wait(std::int32_t, const WakeCondition& wake) override {
        if (wake && wake())
            return WaitEnd::Woken;
        PumpEvents();
        if (afterWait)
            afterWait();
        return wake && wake() ? WaitEnd::Woken : WaitEnd::TimeUp;
    }
};

TEST(RankWatchEndToEnd, AWatchTellsTheKeywordsThatFellInTheWindowAndEndsOnStop) {
    ClearCookies();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    const std::size_t keywords = server.Data().Campaigns()[0].items[0].keywords.size();
    const auto clock = std::make_shared<InstantClock>();
    const ScopedClock scoped(clock);

    TempFolder folder;
    QtProgram program(server.BaseUrl());
    program.state.history.UseFile(folder.Path("history.sqlite3"), OpenHistoryStore);
    QtUi& ui = program.ui;
    ui.OpenWindow(WindowId::Main);
    SignInOverHttp(server);
    program.OpenRankingWindow();
    ASSERT_TRUE(
        WaitUntil([&] { return ui.ListRowCount(rw::kRankList) == static_cast<int>(keywords); }));
    // Each look-up of a keyword places the item three places lower than the one before.
    server.Data().SetRankDrift(3);
    ui.MenuAction(rw::kStartQueryMenu)->trigger();
    ASSERT_EQ(program.boxes.size(), 1u) << "开始查询 ends with its message";

    // The dialog: every 10 minutes, the default rule.
    QWidget* owner = nullptr;
    WhenTheDialogShows<WatchDialog>([&](WatchDialog& dialog) {
        owner = dialog.parentWidget();
        dialog.IntervalField()->setValue(10);
        dialog.ConfirmButton()->click();
    });
    // Once the first run has ended: the window as the merchant sees it, then "停止定时".
    QString status;
    int alertRows = 0;
    clock->afterWait = [&] {
        const QString now = FromGbk(ui.GetText(rw::kWatchStatus));
        if (!status.isEmpty() || !now.contains(FromUtf8("已查询 1 次")))
            return;
        status = now;
        alertRows = ui.ListRowCount(rw::kWatchAlerts);
        if (const char* shot = std::getenv("DALMIRO_WATCH_SCREENSHOT")) {
            EXPECT_TRUE(
                ui.WindowWidget(WindowId::Analysis)->grab().save(QString::fromLocal8Bit(shot)));
        }
        ui.MenuAction(rw::kStopWatchMenu)->trigger();
    };
    ui.MenuAction(rw::kWatchMenu)->trigger();
    clock->afterWait = {};

    EXPECT_EQ(owner, ui.WindowWidget(WindowId::Analysis));
    EXPECT_EQ(status, FromUtf8("定时查询：已查询 1 次，下次查询 14:10"));
    EXPECT_GT(alertRows, 0);
    EXPECT_LE(alertRows, static_cast<int>(keywords));
    const QString first = FromGbk(ui.ListCellText(rw::kWatchAlerts, 0, 1));
    EXPECT_TRUE(first.contains(FromUtf8(" 名 → 第 "))) << first.toStdString();
    EXPECT_EQ(FromGbk(ui.GetText(rw::kWatchStatus)), FromUtf8("定时查询已停止：共查询 1 次。"));
    EXPECT_EQ(program.boxes.size(), 1u) << "the watch opened no message box";
}

} // namespace
} // namespace dalmiro::test
