// The commands that leave the running program go through the process: "程序重启", and closing
// MainWindow, which ends every run and quits.
#include "app/main_window_controls.h"
#include "main_window/main_window_texts.h"
#include "support/app_harness.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

using test::AppHarness;

TEST(RestartMenu, RestartsAfterOneSecondOrSaysWhyNot) {
    const struct {
        bool restarted;
        std::vector<std::string> told;
    } cases[] = {
        {true, {}},
        {false, {std::string(main_window_texts::kRestartFailed)}},
    };
    for (const auto& c : cases) {
        AppHarness app;
        app.process.SetRestartAnswer(c.restarted);
        EXPECT_TRUE(app.ui.SelectMenu(main_window::kRestartMenu));
        EXPECT_EQ(app.process.Restarts(), std::vector<int>{1});
        std::vector<std::string> told;
        for (const test::ShownMessage& message : app.ui.Messages())
            told.push_back(GbkToUtf8(message.text));
        EXPECT_EQ(told, c.told);
        // A restart that could not be set going leaves the program running.
        EXPECT_EQ(app.process.Quits(), 0);
        EXPECT_TRUE(app.ui.IsWindowOpen(WindowId::Main));
    }
}

TEST(ClosingMainWindow, StopsEveryRunAtOnceAndQuitsOnce) {
    AppHarness app;
    app.ui.OpenWindow(WindowId::Analysis);
    RunHandle metrics = app.state.runs.Start(RunKind::Metrics);
    RunHandle bidUpdate = app.state.runs.Start(RunKind::BidUpdate);
    ASSERT_FALSE(metrics.ShouldStop());
    app.ui.CloseWindow(WindowId::Main);
    EXPECT_FALSE(app.ui.IsWindowOpen(WindowId::Analysis));
    // The data fetch, a keyword loop, ends without another keyword.
    EXPECT_TRUE(metrics.StopAsked());
    EXPECT_TRUE(bidUpdate.StopAsked());
    EXPECT_EQ(app.process.Quits(), 1);
}

TEST(ClosingTheRankingWindow, StopsItsRunsOnly) {
    AppHarness app;
    app.ui.OpenWindow(WindowId::Analysis);
    RunHandle metrics = app.state.runs.Start(RunKind::Metrics);
    RunHandle bidUpdate = app.state.runs.Start(RunKind::BidUpdate);
    app.ui.CloseWindow(WindowId::Analysis);
    EXPECT_TRUE(bidUpdate.ShouldStop());
    EXPECT_FALSE(metrics.ShouldStop());
    EXPECT_EQ(app.process.Quits(), 0);
}

} // namespace
} // namespace dalmiro
