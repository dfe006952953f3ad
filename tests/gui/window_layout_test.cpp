// Both windows as built from the layout tables: every control with its name, kind, parent,
// geometry, caption, columns and accessible texts; every menu item with its caption.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/browser_view.h"
#include "gui/hyperlink_label.h"
#include "gui/list_view.h"
#include "gui/picture_box.h"
#include "gui/progress_bar.h"
#include "gui_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace dalmiro {

// Names the window in test listings.
void PrintTo(WindowId window, std::ostream* out) {
    *out << (window == WindowId::Main ? "MainWindow" : "AnalysisWindow");
}

namespace test {
namespace {

// Checks that the widget's Qt class fits the kind in the spec. An edit box is a QPlainTextEdit
// when the spec says multiline and a QLineEdit otherwise. Balloon tips and file dialogs have no
// widget, so they pass only when the lookup gave null. For every other kind, a null widget fails,
// because qobject_cast of null yields null. ShapeBox accepts any QFrame, so QFrame subclasses such
// as QLabel also match it.
bool HasKind(QWidget* widget, const ControlSpec& spec) {
    switch (spec.kind) {
    case ControlKind::TabControl:
        return qobject_cast<QTabWidget*>(widget) != nullptr;
    case ControlKind::Button:
        return qobject_cast<QPushButton*>(widget) != nullptr;
    case ControlKind::EditBox:
        return spec.multiline ? qobject_cast<QPlainTextEdit*>(widget) != nullptr
                              : qobject_cast<QLineEdit*>(widget) != nullptr;
    case ControlKind::ComboBox:
        return qobject_cast<QComboBox*>(widget) != nullptr;
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
        return qobject_cast<QLabel*>(widget) != nullptr;
    case ControlKind::Hyperlink:
        return qobject_cast<HyperlinkLabel*>(widget) != nullptr;
    case ControlKind::PictureBox:
        return qobject_cast<PictureBox*>(widget) != nullptr;
    case ControlKind::GroupBox:
        return qobject_cast<QGroupBox*>(widget) != nullptr;
    case ControlKind::ShapeBox:
        return qobject_cast<QFrame*>(widget) != nullptr;
    case ControlKind::ProgressBar:
        return qobject_cast<ProgressBar*>(widget) != nullptr;
    case ControlKind::RadioButton:
        return qobject_cast<QRadioButton*>(widget) != nullptr;
    case ControlKind::ListView:
        return qobject_cast<ListView*>(widget) != nullptr;
    case ControlKind::BrowserView:
        return qobject_cast<BrowserBox*>(widget) != nullptr;
    case ControlKind::BalloonTip:
    case ControlKind::FileDialog:
        return widget == nullptr;
    }
    // Reached only for a kind value outside the enumerators handled above.
    return false;
}

// The widget a control must be the child of.
QWidget* ExpectedParent(QtUi& ui, WindowId window, const ControlSpec& spec) {
    // An empty parent name means the control sits on the window itself. For a QMainWindow that is
    // the central widget, not the window.
    if (spec.parent.empty()) {
        auto* main = qobject_cast<QMainWindow*>(ui.WindowWidget(window));
        return main != nullptr ? main->centralWidget() : ui.WindowWidget(window);
    }
    QWidget* parent = ui.ControlWidget({window, spec.parent});
    // With a tab index of 0 or more, the control belongs on that page of the tab widget. With a
    // negative index it must be a direct child of the named parent, tab widget or not.
    if (auto* tabs = qobject_cast<QTabWidget*>(parent); tabs != nullptr && spec.tab >= 0)
        return tabs->widget(spec.tab);
    return parent;
}

// Each test runs once per window. SetUp opens that window through the fixture's ui before the test
// body, so every test can look up its widgets at once.
class WindowLayoutTest : public GuiFixture, public testing::WithParamInterface<WindowId> {
  protected:
    void SetUp() override { ui.OpenWindow(GetParam()); }
};

TEST_P(WindowLayoutTest, WindowHasCaptionAndGeometry) {
    const WindowSpec& spec = LayoutOf(GetParam());
    QWidget* window = ui.WindowWidget(GetParam());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), spec.caption);
    // The spec stores left, top, width and height. These map directly onto QRect's four-argument
    // form, not onto right and bottom.
    EXPECT_EQ(window->geometry(), QRect(spec.geometry.left, spec.geometry.top, spec.geometry.width,
                                        spec.geometry.height));
    EXPECT_TRUE(window->isVisible());
    // ui.WindowTitle answers in GBK bytes, so the UTF-8 caption is converted before comparing.
    // This checks the same title through the driver's path as well as through Qt.
    EXPECT_EQ(ui.WindowTitle(GetParam()), Utf8ToGbk(spec.caption));
}

TEST_P(WindowLayoutTest, EveryControlHasItsKindPlaceAndCaption) {
    const WindowId id = GetParam();
    for (const ControlSpec& spec : LayoutOf(id).controls) {
        SCOPED_TRACE(std::string(spec.name));
        QWidget* widget = ui.ControlWidget({id, spec.name});
        // The kind is checked before the null test, so a missing widget is reported as a failure
        // here. Only balloon tips and file dialogs, which are expected to be null, skip the
        // remaining checks cleanly.
        EXPECT_TRUE(HasKind(widget, spec));
        if (widget == nullptr)
            continue;
        EXPECT_EQ(widget->objectName().toStdString(), spec.name);
        EXPECT_EQ(widget->parentWidget(), ExpectedParent(ui, id, spec));
        EXPECT_EQ(widget->geometry(), QRect(spec.geometry.left, spec.geometry.top,
                                            spec.geometry.width, spec.geometry.height));
        // Only controls with a caption in the table have their text compared. The driver's GetText
        // answers GBK, so it is turned back into UTF-8 to match the spec.
        if (!spec.caption.empty()) {
            EXPECT_EQ(GbkToUtf8(ui.GetText({id, spec.name})), spec.caption);
        }
        // Its control name for UI drivers, and something a screen reader can say.
        EXPECT_EQ(widget->accessibleDescription().toStdString(), spec.name);
        EXPECT_FALSE(widget->accessibleName().isEmpty());
    }
}

TEST_P(WindowLayoutTest, EveryListHasItsColumnsAndWidths) {
    const WindowId id = GetParam();
    for (const ControlSpec& spec : LayoutOf(id).controls) {
        if (spec.kind != ControlKind::ListView)
            continue;
        SCOPED_TRACE(std::string(spec.name));
        const ControlId control{id, spec.name};
        // This is an ASSERT because the loop below indexes columns by the spec's count. A mismatch
        // would compare against columns the list does not have.
        ASSERT_EQ(ui.ListColumnCount(control), static_cast<int>(spec.columns.size()));
        auto* list = qobject_cast<ListView*>(ui.ControlWidget(control));
        ASSERT_NE(list, nullptr);
        for (int c = 0; c < static_cast<int>(spec.columns.size()); ++c) {
            const ColumnSpec& column = spec.columns[static_cast<size_t>(c)];
            // Each title is checked twice: once as the driver reports it in GBK, and once as the
            // Qt model's header holds it in UTF-8.
            EXPECT_EQ(GbkToUtf8(ui.ListColumnTitle(control, c)), column.title);
            EXPECT_EQ(list->model()->headerData(c, Qt::Horizontal).toString().toStdString(),
                      column.title);
            EXPECT_EQ(ui.ListColumnWidth(control, c), column.width);
            EXPECT_EQ(list->horizontalHeader()->isSectionHidden(c), false);
        }
        // Report view: clickable headers, whole rows selected several at a time, nothing edited
        // in place, and no sorting of Qt's own.
        EXPECT_TRUE(list->horizontalHeader()->sectionsClickable());
        EXPECT_TRUE(list->verticalHeader()->isHidden());
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(list->isSortingEnabled());
        // A row must exist before item flags can be read at index (0, 0). One row with a single
        // cell is enough to show that cells cannot be edited in place.
        ui.ListAppendRowWith(control, {"1"});
        EXPECT_FALSE(list->model()->flags(list->model()->index(0, 0)) & Qt::ItemIsEditable);
    }
}

// Walks a menu and its submenus against the spec tree, item by item and in order. The ASSERT on
// the count returns only from this call, so a mismatch in one submenu leaves its siblings still
// checked.
void ExpectMenuItems(QMenu* menu, std::span<const MenuSpec> items) {
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->text().toStdString(), items[i].caption);
        EXPECT_FALSE(action->isCheckable());
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->shortcut().isEmpty());
        // Only items with children in the spec must carry a submenu, and that submenu is checked
        // recursively.
        if (!items[i].children.empty()) {
            ASSERT_NE(action->menu(), nullptr) << items[i].caption;
            ExpectMenuItems(action->menu(), items[i].children);
        }
    }
}

TEST_P(WindowLayoutTest, MenusHaveTheirItemsAndOnlyBarMenusShowInTheBar) {
    const WindowId id = GetParam();
    const WindowSpec& spec = LayoutOf(id);
    // A window that is not a QMainWindow has no menu bar, so its bar titles stay empty and must
    // match an empty barMenus list.
    auto* main = qobject_cast<QMainWindow*>(ui.WindowWidget(id));
    QStringList barTitles;
    if (main != nullptr) {
        for (QAction* action : main->menuBar()->actions())
            barTitles << action->text();
    }
    QStringList expectedBar;
    for (std::string_view bar : spec.barMenus)
        expectedBar << QString::fromUtf8(bar.data(), static_cast<qsizetype>(bar.size()));
    EXPECT_EQ(barTitles, expectedBar);
    // Every menu in the spec, including those not in the bar, must be reachable through ui.Menu
    // and must not be showing when the window opens.
    for (const MenuSpec& top : spec.menus) {
        SCOPED_TRACE(std::string(top.caption));
        QMenu* menu = ui.Menu({id, top.caption});
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->isVisible());
        ExpectMenuItems(menu, top.children);
    }
}

// The name generator gives each instance a readable suffix, such as "/Main" or "/Analysis", in
// place of the parameter index.
INSTANTIATE_TEST_SUITE_P(BothWindows, WindowLayoutTest,
                         testing::Values(WindowId::Main, WindowId::Analysis),
                         [](const testing::TestParamInfo<WindowId>& info) {
                             return info.param == WindowId::Main ? "Main" : "Analysis";
                         });

using LayoutDetailsTest = GuiFixture;

// Each field's accessible name is the caption of the label placed before it. Where a picture box
// or list comes first instead, the control's own name is expected.
TEST_F(LayoutDetailsTest, FieldsAreNamedByTheLabelBeforeThem) {
    ui.OpenWindow(WindowId::Main);
    using namespace main_window;
    const struct {
        ControlId control;
        std::string_view name;
    } cases[] = {
        {kCampaignCombo, "推广计划："},  {kItemCombo, "推广宝贝："}, {kSeedBox, "关键词："},
        {kProfitBox, "产品利润："},      {kDelayBox, "时延："},      {kAutoMineButton, "自动淘词"},
        {kRunLog, kRunLog.name}, // a picture box precedes it: its own name
        {kMiningList, kMiningList.name},
    };
    // The ASSERT stops at the first control that cannot be found, since its accessible name could
    // not be read.
    for (const auto& c : cases) {
        QWidget* widget = ui.ControlWidget(c.control);
        ASSERT_NE(widget, nullptr) << c.control.name;
        EXPECT_EQ(widget->accessibleName().toStdString(), c.name) << c.control.name;
    }
}

TEST_F(LayoutDetailsTest, TabsCarryTheirTitlesInOrder) {
    ui.OpenWindow(WindowId::Main);
    auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(main_window::kTabs));
    ASSERT_NE(tabs, nullptr);
    const QStringList titles = {"登录直通车", "直通车分析", "淘词分析", "地域排行"};
    // The count is asserted first so that the loop never indexes titles past its end.
    ASSERT_EQ(tabs->count(), titles.size());
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabText(i), titles[i]);
}

TEST_F(LayoutDetailsTest, WorkListsLieBeyondTheClientArea) {
    ui.OpenWindow(WindowId::Main);
    auto* main = qobject_cast<QMainWindow*>(ui.WindowWidget(WindowId::Main));
    ASSERT_NE(main, nullptr);
    // The lists' geometry is in their parent's coordinates, while rect() starts at (0, 0).
    // Comparing the two therefore places both in the central widget's space.
    const QRect client = main->centralWidget()->rect();
    for (ControlId name : {main_window::kFirstWorkList, main_window::kSecondWorkList}) {
        QWidget* list = ui.ControlWidget(name);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(client.intersects(list->geometry())) << name.name;
    }
}

TEST_F(LayoutDetailsTest, SameNamedControlsOfTheTwoWindowsAreDistinct) {
    ui.OpenWindow(WindowId::Main);
    ui.OpenWindow(WindowId::Analysis);
    const ControlId workList = main_window::kFirstWorkList;
    const ControlId rankList = ranking_window::kRankList;
    // Both constants carry the same control name, so the lookups must tell them apart by window
    // alone.
    ASSERT_EQ(workList.name, rankList.name);
    QWidget* mainList = ui.ControlWidget(workList);
    QWidget* rankWidget = ui.ControlWidget(rankList);
    ASSERT_NE(mainList, nullptr);
    ASSERT_NE(rankWidget, nullptr);
    EXPECT_NE(mainList, rankWidget);
    EXPECT_EQ(ui.ListColumnCount(workList), 2);
    EXPECT_EQ(ui.ListColumnCount(rankList), 13);
    // A row added to the rank list must not appear in the main window's list of the same name.
    // This shows the two names resolve to separate models.
    const int row = ui.ListAppendRow(rankList);
    ui.SetListCellText(rankList, row, 1, Gbk("连衣裙"));
    EXPECT_EQ(ui.ListRowCount(workList), 0);
    EXPECT_EQ(ui.ListRowCount(rankList), 1);
    EXPECT_NE(ui.MenuAction(main_window::kCopyMinedKeywordMenu),
              ui.MenuAction(ranking_window::kCopyKeywordMenu));
    EXPECT_NE(ui.MenuAction(main_window::kClearMiningMenu),
              ui.MenuAction(ranking_window::kClearMenu));
}

TEST_F(LayoutDetailsTest, ZeroWideColumnStaysZeroWideWithItsCells) {
    ui.OpenWindow(WindowId::Analysis);
    const ControlId list = ranking_window::kRankList;
    const int column = ranking_window::rank_columns::kKeywordId;
    auto* view = qobject_cast<ListView*>(ui.ControlWidget(list));
    ASSERT_NE(view, nullptr);
    // The row fills ten cells. The keyword id cell holds a value, so the test can show that the
    // column keeps its data while staying zero wide.
    ui.ListAppendRows(list, {{"1", Gbk("连衣裙"), "0.50", "", "", "", "", "", "", "123456789"}});
    // The width is read only after the view is shown and events have run, because a layout pass on
    // painting could resize sections.
    ASSERT_TRUE(WaitUntil([&] { return view->isVisible(); }));
    QCoreApplication::processEvents(); // painted with its rows
    // Zero width is checked at three levels, which must agree: the header section, the view's
    // column, and the driver's report.
    EXPECT_EQ(view->horizontalHeader()->sectionSize(column), 0);
    EXPECT_EQ(view->columnWidth(column), 0);
    EXPECT_EQ(ui.ListColumnWidth(list, column), 0);
    EXPECT_EQ(view->model()->index(0, column).data().toString(), QStringLiteral("123456789"));
}

TEST_F(LayoutDetailsTest, BrowserViewsAreClippedByTheirFrames) {
    ui.OpenWindow(WindowId::Main);
    auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(main_window::kTabs));
    ASSERT_NE(tabs, nullptr);
    const struct {
        ControlId browser;
        int tab;
    } views[] = {{main_window::kSignInBrowser, main_window::kSignInTab},
                 {main_window::kCounterBrowser, main_window::kRegionTab}};
    for (const auto& [browser, tab] : views) {
        // A tab must be current for its page, and the browser on it, to become visible.
        tabs->setCurrentIndex(tab);
        QWidget* view = ui.ControlWidget(browser);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible()) << browser.name;
        // Part of the view lies outside its frame, and that part is not shown.
        EXPECT_FALSE(view->parentWidget()->rect().contains(view->geometry())) << browser.name;
        // visibleRegion leaves out the clipped part, so a narrower bounding width shows that the
        // overflow is actually hidden.
        EXPECT_LT(view->visibleRegion().boundingRect().width(), view->width()) << browser.name;
    }
    // The view itself comes once its box has been painted, filling the box, on the one
    // off-the-record profile of the program.
    tabs->setCurrentIndex(0);
    auto* box = qobject_cast<BrowserBox*>(ui.ControlWidget(main_window::kSignInBrowser));
    ASSERT_NE(box, nullptr);
    // The view is created asynchronously, so the test polls until the box holds one rather than
    // reading it at once.
    ASSERT_TRUE(WaitUntil([&] { return box->View() != nullptr; }));
    EXPECT_EQ(box->View()->geometry(), box->rect());
    EXPECT_TRUE(box->View()->page()->profile()->isOffTheRecord());
    // The view's profile must be the very one the driver reports, not merely another
    // off-the-record profile.
    EXPECT_EQ(box->View()->page()->profile(), ui.BrowserProfile());
}

} // namespace
} // namespace test
} // namespace dalmiro
