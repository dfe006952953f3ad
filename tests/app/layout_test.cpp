// The windows as the handlers see them: menus where they belong, the columns as the lists' rows
// expect, and the two windows' same-named controls kept apart.
#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "support/memory_ui.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

using test::MemoryUi;
namespace mining_columns = main_window::mining_columns;
namespace rank_columns = ranking_window::rank_columns;
namespace region_columns = main_window::region_columns;
namespace work_columns = main_window::work_columns;

// The context menus of both windows are popup menus, while the help menu lives in the main
// window's menu bar, its only bar menu; the analysis window has no bar menu.
TEST(Menus, OnlyTheHelpMenuIsInAMenuBar) {
    const MenuId popups[] = {main_window::kMiningPopup, main_window::kRegionPopup,
                             ranking_window::kRankPopup};
    for (const MenuId& popup : popups)
        EXPECT_TRUE(IsPopupMenu(popup.window, popup.caption)) << popup.caption;
    EXPECT_FALSE(IsPopupMenu(WindowId::Main, main_window::kHelpMenu.caption));
    EXPECT_TRUE(AnalysisWindowLayout().barMenus.empty());
    ASSERT_EQ(MainWindowLayout().barMenus.size(), 1u);
    EXPECT_EQ(MainWindowLayout().barMenus[0], main_window::kHelpMenu.caption);
}

TEST(Columns, ListsCarryTheirTitlesAndWidths) {
    struct Case {
        ControlId list;
        int column;
        std::string_view title;
        int width;
    };
    // Titles are written in UTF-8 and compared after Gbk conversion; the keyword ID column has
    // width 0 yet still counts as a column.
    const Case cases[] = {
        {ranking_window::kRankList, rank_columns::kNumber, "序号", 42},
        {ranking_window::kRankList, rank_columns::kImpressions, "展现数|增量", 100},
        {ranking_window::kRankList, rank_columns::kKeywordId, "keywordID",
         0}, // hidden, yet present
        {ranking_window::kRankList, rank_columns::kStrength, "推广力", 50},
        {main_window::kMiningList, mining_columns::kPlatformMultiple, "倍数| 直通车", 90},
        {main_window::kMiningList, mining_columns::kTrafficValue, "流量价值", 70},
        {main_window::kRegionList, region_columns::kHeat, "热度", 120},
        {main_window::kFirstWorkList, work_columns::kKeyword, "关键词", 50},
        {main_window::kSecondWorkList, work_columns::kNumber, "序", 20},
    };
    MemoryUi ui;
    // The ranking list belongs to the analysis window, so that window is opened before its columns
    // are read.
    ui.OpenWindow(WindowId::Analysis);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list.name) + " column " + std::to_string(c.column));
        EXPECT_EQ(ui.ListColumnTitle(c.list, c.column), Gbk(c.title));
        EXPECT_EQ(ui.ListColumnWidth(c.list, c.column), c.width);
    }
    // Counts pin the whole column set, catching a column added or left out that the cases above
    // miss.
    EXPECT_EQ(ui.ListColumnCount(ranking_window::kRankList), 13);
    EXPECT_EQ(ui.ListColumnCount(main_window::kMiningList), 10);
    EXPECT_EQ(ui.ListColumnCount(main_window::kRegionList), 3);
}

TEST(Columns, EveryColumnAndPageHasItsTitle) {
    // The tables place each title by its column constant; a constant left out would leave a
    // column without a title.
    for (WindowId window : {WindowId::Main, WindowId::Analysis}) {
        // Every column spec of every control in both layouts must carry a title.
        for (const ControlSpec& control : LayoutOf(window).controls) {
            for (std::size_t column = 0; column < control.columns.size(); ++column)
                EXPECT_FALSE(control.columns[column].title.empty())
                    << control.name << " column " << column;
        }
    }
    // The same for the pages of the tab control.
    const ControlSpec* tabs = FindControl(WindowId::Main, main_window::kTabs.name);
    ASSERT_NE(tabs, nullptr);
    // One tab page per kTabCount, each titled; the campaign page is compared with the source text
    // directly, unlike the Ui's list titles, which pass through Gbk.
    ASSERT_EQ(tabs->items.size(), static_cast<std::size_t>(main_window::kTabCount));
    for (std::string_view title : tabs->items)
        EXPECT_FALSE(title.empty());
    EXPECT_EQ(tabs->items[main_window::kCampaignTab], "直通车分析");
}

// Main's first work list and the ranking list share a name, yet a row added to one does not show
// in the other, and their column counts stay 2 and 13.
TEST(Windows, SameNamedControlsOfTheTwoWindowsAreDistinct) {
    MemoryUi ui;
    ui.OpenWindow(WindowId::Analysis);
    const Text keyword = Gbk("连衣裙");
    ui.AddListRow(main_window::kFirstWorkList, {"1", keyword});
    EXPECT_EQ(ui.ListRowCount(ranking_window::kRankList), 0);
    ui.AddListRow(ranking_window::kRankList, {"1", Gbk("外套")});
    EXPECT_EQ(ui.ListCellText(main_window::kFirstWorkList, 0, work_columns::kKeyword), keyword);
    EXPECT_EQ(ui.ListColumnCount(main_window::kFirstWorkList), 2);
    EXPECT_EQ(ui.ListColumnCount(ranking_window::kRankList), 13);
    // Both windows spell these names alike.
    const std::pair<ControlId, ControlId> twins[] = {
        {main_window::kFirstWorkList, ranking_window::kRankList},
        {main_window::kImportDialog, ranking_window::kImportDialog},
        {main_window::kExcelDialog, ranking_window::kExcelDialog},
        {main_window::kMiningBalloon, ranking_window::kBalloon},
    };
    // For each pair the names are equal, the ControlIds differ, and the lookup by window and name
    // finds two different specs.
    for (const auto& [mainControl, rankingControl] : twins) {
        EXPECT_EQ(mainControl.name, rankingControl.name);
        EXPECT_NE(mainControl, rankingControl);
        const ControlSpec* inMain = FindControl(mainControl.window, mainControl.name);
        const ControlSpec* inRanking = FindControl(rankingControl.window, rankingControl.name);
        ASSERT_NE(inMain, nullptr) << mainControl.name;
        ASSERT_NE(inRanking, nullptr) << rankingControl.name;
        EXPECT_NE(inMain, inRanking);
    }
}

// A control with a parent must find that parent in its own window; on a tab control its tab is a
// page index, 0 to one less than the page count, and under any other parent it is -1.
TEST(Windows, ControlsOnFramesNameAnExistingParent) {
    for (WindowId window : {WindowId::Main, WindowId::Analysis}) {
        for (const ControlSpec& control : LayoutOf(window).controls) {
            if (control.parent.empty())
                continue;
            const ControlSpec* parent = FindControl(window, control.parent);
            ASSERT_NE(parent, nullptr) << control.name;
            if (parent->kind == ControlKind::TabControl) {
                EXPECT_GE(control.tab, 0) << control.name;
                EXPECT_LT(control.tab, static_cast<int>(parent->items.size())) << control.name;
            } else {
                EXPECT_EQ(control.tab, -1) << control.name;
            }
        }
    }
}

} // namespace
} // namespace dalmiro
