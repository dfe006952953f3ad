// The in-memory Ui's own promises that handler tests rely on: the queue of actions run by its
// event pump, events of closed windows, and names the windows do not have. What it shares with
// QtUi is the contract suite's (tests/gui/ui_contract_test.cpp).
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

TEST(MemoryUi, AnActionGivenWithAConditionRunsOnceAtTheFirstPumpWhereItHolds) {
    MemoryUi ui;
    namespace mw = main_window;
    std::vector<std::string> ran;
    const auto rows = [&ui] { return ui.ListRowCount(mw::kMiningList); };
    ui.RunWhen([&] { return rows() >= 2; }, [&] { ran.push_back("two rows"); });
    ui.RunWhen([&] { return rows() >= 1; }, [&] { ran.push_back("a row"); });
    ui.ProcessPendingEvents();
    EXPECT_TRUE(ran.empty());
    ui.AddListRow(mw::kMiningList, {"1"});
    ui.AddListRow(mw::kMiningList, {"2"});
    // Both hold now: the queued action due first, then each in the order given; the action may
    // read the Ui, which is not locked meanwhile.
    ui.Post([&] { ran.push_back("queued"); });
    ui.RunWhen([] { return true; }, [&] { ran.push_back(std::to_string(rows()) + " rows"); });
    ui.ProcessPendingEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"queued", "two rows", "a row", "2 rows"}));
    ui.ProcessPendingEvents();
    EXPECT_EQ(ran.size(), 4u) << "each action runs once";
}

TEST(MemoryUi, ClosedWindowReportsNoEvents) {
    MemoryUi ui;
    int reported = 0;
    ui.SetEventSink([&](WindowId, std::string_view, EventKind, const EventArgs&) { ++reported; });
    EXPECT_FALSE(ui.Fire(ranking_window::kRankList, EventKind::DoubleClicked));
    EXPECT_FALSE(ui.SelectMenu(ranking_window::kStartQueryMenu));
    ui.OpenWindow(WindowId::Analysis); // reports Created
    EXPECT_TRUE(ui.Fire(ranking_window::kRankList, EventKind::DoubleClicked));
    EXPECT_EQ(reported, 2);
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

TEST(MemoryUi, WritingARowOutsideAListFailsTheTestAndChangesNothing) {
    MemoryUi ui;
    const ControlId list = main_window::kRegionList;
    ui.AddListRow(list, {"1", "a", "2"});
    ui.AddListRow(list, {"2", "b", "3"});
    const std::vector<std::vector<Text>> rows = ui.ListRows(list);
    const struct {
        const char* name;
        void (*write)(MemoryUi&, ControlId, int row);
    } writes[] = {
        {"a cell's text",
         [](MemoryUi& target, ControlId to, int row) { target.SetListCellText(to, row, 1, "x"); }},
        {"a row's texts", [](MemoryUi& target, ControlId to,
                             int row) { target.SetListRowTexts(to, row, 0, {"x"}); }},
        {"a cell's colours",
         [](MemoryUi& target, ControlId to, int row) {
             target.SetCellColour(to, row, 1, colours::kRed, std::nullopt);
         }},
        {"one row's deletion",
         [](MemoryUi& target, ControlId to, int row) { target.ListDeleteRow(to, row); }},
    };
    int outside = 0;
    for (const auto& c : writes) {
        for (int row : {2, -1, 1000}) {
            SCOPED_TRACE(std::string(c.name) + " at row " + std::to_string(row));
            EXPECT_NONFATAL_FAILURE(c.write(ui, list, row), "wrote row");
            ++outside;
        }
    }
    EXPECT_EQ(ui.RowsOutsideWritten(), outside);
    EXPECT_EQ(ui.ListRows(list), rows);
    EXPECT_TRUE(ui.ListColouredCells(list).empty());
    // Columns outside a row that is there are dropped, as the interface promises, without fault.
    ui.SetListRowTexts(list, 1, 2, {"c", "past the last column"});
    ui.SetListCellText(list, 0, 7, "x");
    EXPECT_EQ(ui.RowsOutsideWritten(), outside);
    // A closed window's lists ignore writes without fault: the window went away under the run.
    ui.OpenWindow(WindowId::Analysis);
    ui.CloseWindow(WindowId::Analysis);
    ui.SetListCellText(ranking_window::kRankList, 5, 1, "x");
    EXPECT_EQ(ui.RowsOutsideWritten(), outside);
    // Allowed, such a write is counted and fails nothing.
    ui.AllowRowsOutsideLists();
    ui.SetListCellText(list, 9, 1, "x");
    EXPECT_EQ(ui.RowsOutsideWritten(), outside + 1);
}

} // namespace
} // namespace dalmiro
