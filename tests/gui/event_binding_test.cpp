// Every bound event, fired on the real widget the way a user fires it, reaches the sink with its
// window, source and kind. Driven by the binding table itself, so a new binding is covered too.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/picture_box.h"
#include "gui_fixture.h"
#include "wiring/bindings.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <stdexcept>

namespace dalmiro::test {
namespace {

// Each test starts with GuiFixture's recording sink, so every reported event lands in `events`.
// The helpers reach a control's Qt widget through ui.ControlWidget and act on it with QTest or
// plain Qt calls.
class EventBindingTest : public GuiFixture {
  protected:
    // Both windows are opened before every test so that every binding's widget exists, whichever
    // window it belongs to.
    void SetUp() override {
        ui.OpenWindow(WindowId::Main);
        ui.OpenWindow(WindowId::Analysis);
    }

    // Brings the tab holding a MainWindow control to the front, as a user would.
    void ShowTabOf(WindowId window, std::string_view control) {
        // A name not in the control table gives null, and then nothing happens. Only Main window
        // controls placed on a tab (tab 0 or more) need a tab shown, and their parent names the
        // tab widget.
        const ControlSpec* spec = FindControl(window, control);
        if (window != WindowId::Main || spec == nullptr || spec->tab < 0)
            return;
        auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget({window, spec->parent}));
        if (tabs != nullptr)
            tabs->setCurrentIndex(spec->tab);
    }

    // Rows are appended to whatever the list already holds, numbered from 1, with a second cell of
    // "w" and the zero-based index: three rows give ("1","w0"), ("2","w1"), ("3","w2"). The widget
    // is cast only afterwards, so a non-table control still gets the rows and yields null.
    QTableView* FilledList(ControlId list, int rows) {
        for (int i = 0; i < rows; ++i)
            ui.ListAppendRowWith(list, {std::to_string(i + 1), "w" + std::to_string(i)});
        return qobject_cast<QTableView*>(ui.ControlWidget(list));
    }

    // The middle of a cell on the list's viewport.
    static QPoint CellCentre(QTableView* list, int row, int column) {
        // visualRect is in viewport coordinates, which is why every click aimed at a cell goes to
        // the list's viewport.
        return list->visualRect(list->model()->index(row, column)).center();
    }

    // Fires the event the binding names on its widget.
    void Fire(const EventBinding& binding) {
        // Each case empties `events` just before the user action, so anything reported while
        // filling a list does not count. A failed ASSERT here returns only from Fire, and the
        // caller's check then fails as well.
        const WindowId window = binding.window;
        const ControlId source{window, binding.source};
        switch (binding.event) {
        // Closing and reopening builds the window anew. `events` is not cleared here, so the
        // Closed event of the close stays recorded beside the Created one.
        case EventKind::Created:
            ui.CloseWindow(window);
            ui.OpenWindow(window);
            return;
        case EventKind::Closed: {
            QWidget* top = ui.WindowWidget(window);
            ASSERT_NE(top, nullptr);
            events.clear();
            top->close(); // as through the title bar
            return;
        }
        case EventKind::TabChanged: {
            auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(source));
            ASSERT_NE(tabs, nullptr);
            events.clear();
            // Stepping to the next tab and wrapping with the modulo changes the index whenever
            // there are two or more tabs: with 3 tabs, tab 2 goes to 0.
            tabs->setCurrentIndex((tabs->currentIndex() + 1) % tabs->count());
            return;
        }
        case EventKind::Clicked: {
            auto* button = qobject_cast<QPushButton*>(ui.ControlWidget(source));
            ASSERT_NE(button, nullptr);
            events.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        case EventKind::LeftMouseDown: {
            auto* picture = qobject_cast<PictureBox*>(ui.ControlWidget(source));
            ASSERT_NE(picture, nullptr);
            events.clear();
            QTest::mousePress(picture, Qt::LeftButton);
            QTest::mouseRelease(picture, Qt::LeftButton);
            return;
        }
        case EventKind::ItemRightClicked: {
            // Three rows make sure row 1, the one under the cursor, exists.
            QTableView* list = FilledList(source, 3);
            ASSERT_NE(list, nullptr);
            events.clear();
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, CellCentre(list, 1, 1));
            return;
        }
        case EventKind::HeaderClicked: {
            auto* list = qobject_cast<QTableView*>(ui.ControlWidget(source));
            ASSERT_NE(list, nullptr);
            QHeaderView* header = list->horizontalHeader();
            events.clear();
            // The click lands in the middle of header section 1: with that section at x 40 and 100
            // wide, x is 40 + 50 = 90, at half the header's height.
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                       header->height() / 2));
            return;
        }
        case EventKind::DoubleClicked: {
            QTableView* list = FilledList(source, 3);
            ASSERT_NE(list, nullptr);
            events.clear();
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 2, 1));
            return;
        }
        case EventKind::MenuSelected: {
            // trigger() emits the action's signal as choosing the item would, without the menu
            // being shown.
            QAction* action = ui.MenuAction({window, binding.source});
            ASSERT_NE(action, nullptr);
            events.clear();
            action->trigger();
            return;
        }
        }
    }
};

// The windows are reopened for every binding because Created and Closed bindings close them. The
// tab is shown before `events` is cleared, so the tab change this causes is not taken for the
// event under test.
TEST_F(EventBindingTest, EveryBoundEventReachesTheSink) {
    for (const EventBinding& binding : EventBindings()) {
        SCOPED_TRACE(std::string(binding.handlerName));
        ui.OpenWindow(WindowId::Main);
        ui.OpenWindow(WindowId::Analysis);
        ShowTabOf(binding.window, binding.source);
        events.clear();
        Fire(binding);
        bool found = false;
        // One action may report several events; the binding passes if any recorded event matches
        // its window, source and kind.
        for (const RecordedEvent& event : events) {
            found = found || (event.window == binding.window && event.source == binding.source &&
                              event.kind == binding.event);
        }
        EXPECT_TRUE(found);
        // Lists empty again for the next binding.
        for (ControlId list :
             {main_window::kMiningList, main_window::kRegionList, ranking_window::kRankList})
            ui.ListClear(list);
    }
}

// The three actions run back to back without clearing `events`, and find returns the first event
// of each kind. For TabChanged, args.row carries the new tab index.
TEST_F(EventBindingTest, EventsCarryTheRowColumnAndTab) {
    QTableView* list = FilledList(ranking_window::kRankList, 4);
    ASSERT_NE(list, nullptr);
    events.clear();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 2, 1));
    QHeaderView* header = list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(main_window::kTabs));
    tabs->setCurrentIndex(main_window::kMiningTab);

    auto find = [this](EventKind kind) -> const RecordedEvent* {
        for (const RecordedEvent& event : events) {
            if (event.kind == kind)
                return &event;
        }
        return nullptr;
    };
    const RecordedEvent* doubleClick = find(EventKind::DoubleClicked);
    ASSERT_NE(doubleClick, nullptr);
    EXPECT_EQ(doubleClick->args.row, 2);
    const RecordedEvent* headerClick = find(EventKind::HeaderClicked);
    ASSERT_NE(headerClick, nullptr);
    EXPECT_EQ(headerClick->args.column, 3);
    const RecordedEvent* tabChange = find(EventKind::TabChanged);
    ASSERT_NE(tabChange, nullptr);
    EXPECT_EQ(tabChange->window, WindowId::Main);
    EXPECT_EQ(tabChange->args.row, main_window::kMiningTab);
}

// SetEventSink replaces the fixture's recorder, so `events` stays empty here. The sink reads the
// selection while the right click is being reported, which shows the row is already selected. The
// value -2 remains only if the sink never runs, and it differs from the -1 of no selection.
TEST_F(EventBindingTest, RightClickSelectsTheRowUnderTheCursorFirst) {
    QTableView* list = FilledList(main_window::kMiningList, 5);
    ASSERT_NE(list, nullptr);
    ShowTabOf(WindowId::Main, main_window::kMiningList.name);
    ASSERT_EQ(ui.ListSelectedRow(main_window::kMiningList), -1);
    int selectedWhenReported = -2;
    ui.SetEventSink([&](WindowId, std::string_view, EventKind kind, const EventArgs&) {
        if (kind == EventKind::ItemRightClicked)
            selectedWhenReported = ui.ListSelectedRow(main_window::kMiningList);
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, CellCentre(list, 3, 1));
    EXPECT_EQ(selectedWhenReported, 3);

    // A right click inside a multi-row selection keeps it, so the menu acts on all of them.
    list->clearSelection();
    // selectRow leaves row 1 alone selected, then Select with Rows adds row 2 without clearing it.
    list->selectRow(1);
    list->selectionModel()->select(list->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, CellCentre(list, 2, 1));
    EXPECT_EQ(ui.ListSelectedRows(main_window::kMiningList), (std::vector<int>{1, 2}));
}

TEST_F(EventBindingTest, MenuItemWithTrailingSpacesReportsItsFullCaption) {
    QAction* stop = ui.MenuAction(main_window::kStopFetchMenu);
    ASSERT_NE(stop, nullptr);
    // The two spaces are part of the caption, and lookup by caption does no trimming.
    EXPECT_EQ(stop->text(), QStringLiteral("停止获取数据  "));
    events.clear();
    stop->trigger();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].source, "停止获取数据  ");
    // And the same caption without its spaces is no item at all.
    EXPECT_EQ(ui.MenuAction({WindowId::Main, "停止获取数据"}), nullptr);
}

// WaitUntil polls because the menu only becomes visible through Qt's event loop. Each menu is
// hidden before the next is shown, so only one popup is active at a time.
TEST_F(EventBindingTest, PopupMenuOpensTheHiddenMenuOfTheRightWindow) {
    ui.PopupMenu(ranking_window::kRankPopup);
    QMenu* rankMenu = ui.Menu(ranking_window::kRankPopup);
    ASSERT_NE(rankMenu, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return rankMenu->isVisible(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), rankMenu);
    rankMenu->hide();
    ui.PopupMenu(main_window::kRegionPopup);
    QMenu* copyMenu = ui.Menu(main_window::kRegionPopup);
    ASSERT_NE(copyMenu, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return copyMenu->isVisible(); }));
    copyMenu->hide();
    // An unknown caption shows nothing.
    ui.PopupMenu({WindowId::Main, "不存在的菜单"});
    // processEvents lets any popup that was asked for appear before the check that none is active.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The sink throws only on the first menu selection. The count ending at 2 shows the exception
// neither escapes trigger() into the test nor disables the sink.
TEST_F(EventBindingTest, FailingHandlerDropsItsEventAndTheNextOneStillArrives) {
    int calls = 0;
    ui.SetEventSink([&](WindowId, std::string_view, EventKind kind, const EventArgs&) {
        if (kind != EventKind::MenuSelected)
            return;
        if (++calls == 1)
            throw std::runtime_error("broken handler");
    });
    QAction* action = ui.MenuAction(ranking_window::kClearMenu);
    ASSERT_NE(action, nullptr);
    action->trigger();
    action->trigger();
    EXPECT_EQ(calls, 2);
    // A window closed by the failing handler's run still goes away afterwards.
    ui.CloseWindow(WindowId::Analysis);
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Analysis));
}

TEST_F(EventBindingTest, CreatedIsReportedBeforeTheWindowShowsAndOnEveryReopening) {
    // It starts true, so the expectation fails unless the sink ran and saw the window still
    // hidden.
    bool visibleWhenCreated = true;
    int created = 0;
    ui.SetEventSink(
        [&](WindowId window, std::string_view source, EventKind kind, const EventArgs&) {
            if (kind != EventKind::Created)
                return;
            EXPECT_EQ(window, WindowId::Analysis);
            EXPECT_EQ(source, "AnalysisWindow");
            visibleWhenCreated = ui.IsWindowVisible(window);
            ++created;
        });
    // SetUp opened the window before this sink was set, so that opening is not counted. This close
    // and open counts once, the open while already open adds nothing, and the last close and open
    // counts twice.
    ui.CloseWindow(WindowId::Analysis);
    ui.OpenWindow(WindowId::Analysis);
    EXPECT_FALSE(visibleWhenCreated);
    EXPECT_TRUE(ui.IsWindowVisible(WindowId::Analysis));
    ui.OpenWindow(WindowId::Analysis); // already open: brought forward, not created again
    ui.CloseWindow(WindowId::Analysis);
    ui.OpenWindow(WindowId::Analysis);
    EXPECT_EQ(created, 2);
}

} // namespace
} // namespace dalmiro::test
