// The binding table: every binding reaches something that exists, menu items are told apart by
// their window and their exact caption, and a list's right click pops up its own menu.
#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "support/app_harness.h"
#include "wiring/bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace dalmiro {
namespace {

using test::AppHarness;

// Each (window, source, event) triple may appear once, since std::set::emplace reports a repeat as
// false in .second. The switch then checks the source by event kind: window events name their
// window, menu events a leaf item, list events a list view, and every other event an existing
// control.
TEST(EventBindings, EverySourceExistsAndIsBoundOnce) {
    std::set<std::tuple<WindowId, std::string_view, EventKind>> seen;
    for (const EventBinding& binding : EventBindings()) {
        SCOPED_TRACE(std::string(binding.handlerName));
        EXPECT_TRUE(seen.emplace(binding.window, binding.source, binding.event).second)
            << "bound twice";
        switch (binding.event) {
        case EventKind::Created:
        case EventKind::Closed:
            EXPECT_EQ(binding.source, WindowName(binding.window));
            break;
        case EventKind::MenuSelected: {
            // A command item: a menu with children (a submenu or a top-level menu) runs nothing.
            const MenuSpec* menu = FindMenu(binding.window, binding.source);
            // ASSERT ends this binding's checks before menu is dereferenced when no item has that
            // caption.
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->children.empty());
            break;
        }
        case EventKind::ItemRightClicked:
        case EventKind::HeaderClicked:
        case EventKind::DoubleClicked: {
            const ControlSpec* control = FindControl(binding.window, binding.source);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->kind, ControlKind::ListView);
            break;
        }
        default:
            EXPECT_NE(FindControl(binding.window, binding.source), nullptr);
        }
    }
    // seen holds distinct triples only, so a duplicate binding also makes this count fail.
    EXPECT_EQ(seen.size(), 47u); // 27 rows of MainWindow, 20 of AnalysisWindow
}

TEST(EventBindings, MenuCaptionsMatchExactlyWithinTheirWindow) {
    // The harness supplies the context that handlers run against. DispatchEvent is expected to
    // return true exactly when a binding matches both window and caption.
    AppHarness app;
    struct Case {
        WindowId window;
        std::string_view caption;
        bool bound;
    };
    const Case cases[] = {
        // Its trailing spaces belong to the caption.
        {WindowId::Main, main_window::kStopFetchMenu.caption, true},
        {WindowId::Main, "停止获取数据", false},
        {WindowId::Main, main_window::kExportMinedExcelMenu.caption, true},
        {WindowId::Main, ranking_window::kExportExcelMenu.caption, false}, // other letter case
        {WindowId::Analysis, ranking_window::kExportExcelMenu.caption, true},
        {WindowId::Analysis, main_window::kCopyCitiesMenu.caption, false},
        {WindowId::Main, main_window::kExportSubmenu.caption, false},
        {WindowId::Main, main_window::kHelpMenu.caption, false}, // the bar menu itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DispatchEvent(app.context, c.window, c.caption, EventKind::MenuSelected), c.bound)
            << c.caption;
    }
}

TEST(EventBindings, SameCaptionRunsTheHandlerOfItsWindow) {
    // Scans the whole table and keeps the last match, returning an empty view when the window has
    // no item with that caption.
    const auto handlerOf = [](MenuId item) {
        std::string_view found;
        for (const EventBinding& binding : EventBindings()) {
            if (binding.window == item.window && binding.source == item.caption)
                found = binding.handlerName;
        }
        return found;
    };
    struct Case {
        MenuId mainItem;
        std::string_view mainHandler;
        MenuId rankingItem;
        std::string_view rankingHandler;
    };
    const Case cases[] = {
        {main_window::kCopyMinedKeywordMenu, "OnCopyMinedKeywordMenu",
         ranking_window::kCopyKeywordMenu, "OnCopyKeywordMenu"},
        {main_window::kClearMiningMenu, "OnClearMiningListMenu", ranking_window::kClearMenu,
         "OnClearRankListMenu"},
        {main_window::kExportMinedKeywordsMenu, "OnExportMinedKeywordsMenu",
         ranking_window::kExportKeywordsMenu, "OnExportRankKeywordsMenu"},
    };
    for (const Case& c : cases) {
        // The two windows spell these items alike; only the window tells them apart.
        EXPECT_EQ(c.mainItem.caption, c.rankingItem.caption);
        EXPECT_EQ(handlerOf(c.mainItem), c.mainHandler) << c.mainItem.caption;
        EXPECT_EQ(handlerOf(c.rankingItem), c.rankingHandler) << c.rankingItem.caption;
    }
}

TEST(RightClick, PopsUpTheListsMenuWithoutASelection) {
    struct Case {
        ControlId list;
        MenuId menu;
    };
    const Case cases[] = {
        {main_window::kMiningList, main_window::kMiningPopup},
        {main_window::kRegionList, main_window::kRegionPopup},
        {ranking_window::kRankList, ranking_window::kRankPopup},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh harness, so popups from an earlier case are not counted, and the
        // analysis window is opened so the ranking list exists.
        AppHarness app;
        app.ui.OpenWindow(WindowId::Analysis);
        // -1 means no row is selected, and the popup must appear all the same.
        ASSERT_EQ(app.ui.ListSelectedRow(c.list), -1);
        EXPECT_TRUE(app.ui.Fire(c.list, EventKind::ItemRightClicked));
        // Exactly one popup, and its window and caption must be those of this list's own menu.
        const auto popups = app.ui.Popups();
        ASSERT_EQ(popups.size(), 1u) << c.list.name;
        EXPECT_EQ(popups[0].window, c.menu.window);
        EXPECT_EQ(popups[0].menu, c.menu.caption);
    }
}

} // namespace
} // namespace dalmiro
