// The in-memory Ui's own promises that handler tests rely on.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "support/memory_ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

namespace dalmiro {
namespace {

using test::MemoryUi;

TEST(MemoryUi, QueuedActionsRunAtTheirPumpInOrder) {
    MemoryUi ui;
    std::vector<std::string> ran;
    ui.QueueAfterEvents(3, [&] { ran.push_back("third"); });
    ui.Post([&] { ran.push_back("first"); });
    ui.QueueAfterEvents(3, [&] { ran.push_back("third again"); });
    ui.ProcessPendingEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    ui.ProcessPendingEvents();
    EXPECT_EQ(ran.size(), 1u);
    // An action may pump again itself, as a nested long loop does.
    ui.QueueAfterEvents(2, [&] { ran.push_back("nested"); });
    ui.ProcessPendingEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "third again"}));
    std::thread([&] { ui.ProcessPendingEvents(); }).join(); // other threads run nothing
    EXPECT_EQ(ui.QueuedActionCount(), 1);
    ui.ProcessPendingEvents();
    EXPECT_EQ(ran.back(), "nested");
    EXPECT_EQ(ui.PumpCount(), 4);
}

TEST(MemoryUi, ClosedWindowReadsEmptyAndReopensFresh) {
    MemoryUi ui;
    int created = 0;
    ui.SetEventSink(
        [&](WindowId window, std::string_view source, EventKind event, const EventArgs&) {
            if (window == WindowId::Analysis && source == "AnalysisWindow" &&
                event == EventKind::Created)
                ++created;
        });
    ui.OpenWindow(WindowId::Analysis);
    ui.OpenWindow(WindowId::Analysis); // already open: not created again
    EXPECT_EQ(created, 1);
    ui.ListAppendRow(ranking_window::kRankList);
    ui.CloseWindow(WindowId::Analysis);
    EXPECT_EQ(ui.ListRowCount(ranking_window::kRankList), 0);
    EXPECT_EQ(ui.ListAppendRow(ranking_window::kRankList), -1);
    EXPECT_EQ(ui.ListColumnCount(ranking_window::kRankList), 0);
    EXPECT_FALSE(ui.Fire(ranking_window::kRankList, EventKind::DoubleClicked));
    ui.OpenWindow(WindowId::Analysis);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(ui.ListRowCount(ranking_window::kRankList), 0);
    EXPECT_EQ(ui.ListColumnCount(ranking_window::kRankList), ranking_window::rank_columns::kCount);
    // Closing MainWindow ends the program, the ranking window with it.
    ui.CloseWindow(WindowId::Main);
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_EQ(ui.GetText(main_window::kDelayBox), "");
}

TEST(MemoryUi, StartsWithTheLayoutsInitialContents) {
    MemoryUi ui;
    EXPECT_EQ(ui.GetText(main_window::kDelayBox), "2400");
    EXPECT_EQ(ui.GetText(main_window::kAutoMineButton), Gbk("自动淘词"));
    EXPECT_EQ(ui.ComboItemText(main_window::kDepthCombo, 1), Gbk("二级"));
    EXPECT_EQ(ui.WindowTitle(WindowId::Main),
              Gbk("Dalmiro淘词助手-淘宝直通车关键词排名数据分析专家V1.5---- By QQ800000000"));
    EXPECT_TRUE(ui.IsChecked(main_window::kBroadModeRadio));
    ui.SetChecked(main_window::kLongTailModeRadio, true); // one group
    EXPECT_FALSE(ui.IsChecked(main_window::kBroadModeRadio));
}

TEST(MemoryUi, NamingWhatTheWindowDoesNotHaveFailsTheTest) {
    MemoryUi ui;
    ui.OpenWindow(WindowId::Analysis);
    const ControlId delayBoxOfTheRankingWindow{WindowId::Analysis, main_window::kDelayBox.name};
    const ControlId noSuchControl{WindowId::Main, "不存在的控件"};
    const MenuId noSuchMenu{WindowId::Main, "不存在的菜单"};
    EXPECT_NONFATAL_FAILURE(ui.GetText(delayBoxOfTheRankingWindow), "no control");
    EXPECT_NONFATAL_FAILURE(ui.SetText(noSuchControl, "x"), "no control");
    EXPECT_NONFATAL_FAILURE(ui.Fire(noSuchControl, EventKind::Clicked), "no control");
    EXPECT_NONFATAL_FAILURE(ui.SelectMenu(noSuchMenu), "no menu");
    // A menu of the other window, and a menu bar's own menu, are no popup menus here.
    EXPECT_NONFATAL_FAILURE(ui.PopupMenu({WindowId::Main, ranking_window::kRankPopup.caption}),
                            "no popup menu");
    EXPECT_NONFATAL_FAILURE(ui.PopupMenu(main_window::kHelpMenu), "no popup menu");
    // A file dialog asked through a control that is no file-dialog component.
    FileDialogRequest request;
    request.dialog = main_window::kMiningList;
    EXPECT_NONFATAL_FAILURE(ui.AskFileName(request), "no file dialog");
    EXPECT_TRUE(ui.Popups().empty());
}

} // namespace
} // namespace dalmiro
