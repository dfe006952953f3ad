// The Qt list on its own model: each call tells the view once, a cell's colouring tells of that
// cell, cells reach the view and assistive technology as Unicode from the GBK the program keeps,
// and scattered deletions keep the selection.
#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/list_model.h"
#include "gui/list_view.h"
#include "gui/qt_colour.h"
#include "gui_fixture.h"
#include "support/colour_print.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QTest>

#include <functional>
#include <string>

namespace dalmiro::test {
namespace {

using Rows = std::vector<std::vector<Text>>;

// Every ListModel here is built on these three columns, each with a title and a width; Numbered
// gives each row three cells to match.
constexpr ColumnSpec kColumns[] = {{"序号", 40}, {"城市", 100}, {"热度", 60}};

// Row i holds i, "r" followed by i, and an empty third cell: Numbered(2) gives ("0","r0",""),
// ("1","r1",""). A row's second cell therefore names the row it started as, even after rows before
// it are deleted.
Rows Numbered(int count) {
    Rows rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({std::to_string(i), "r" + std::to_string(i), ""});
    return rows;
}

// What a model told its views during one call.
struct Told {
    // Each counter counts one signal of the watched model; layout is counted only to check that it
    // stays 0.
    int inserted = 0;
    int removed = 0;
    int reset = 0;
    int changed = 0;
    int header = 0;
    int layout = 0;
    QModelIndex changedFrom; // of the last change
    QModelIndex changedTo;

    // Watch is called after the starting rows are appended, so their rowsInserted is not counted.
    void Watch(ListModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++inserted; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this] { ++removed; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++reset; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, [this] { ++layout; });
        QObject::connect(&model, &QAbstractItemModel::headerDataChanged, [this] { ++header; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             ++changed;
                             changedFrom = from;
                             changedTo = to;
                         });
    }
};

// Each case starts from a fresh model of 6 rows (0 to 5) and states how often each signal fires
// for one call. No call may fire layoutChanged, not even a reorder.
TEST(ListModel, EveryCallTellsTheViewOnce) {
    using Call = std::function<void(ListModel&)>;
    const struct {
        const char* name;
        Call call;
        int inserted, removed, reset, changed, header;
        QPoint changedFrom, changedTo; // (column, row) of the cells a change names
    } cases[] = {
        {"append 1,000 rows",
         [](ListModel& m) { m.AppendRows(Numbered(1000)); },
         1,
         0,
         0,
         0,
         0,
         {},
         {}},
        {"append no rows", [](ListModel& m) { m.AppendRows({}); }, 0, 0, 0, 0, 0, {}, {}},
        {"one cell",
         [](ListModel& m) { m.SetCell(3, 1, Gbk("北京")); },
         0,
         0,
         0,
         1,
         0,
         {1, 3},
         {1, 3}},
        {"a cell outside", [](ListModel& m) { m.SetCell(6, 1, "x"); }, 0, 0, 0, 0, 0, {}, {}},
        {"cells of a row",
         [](ListModel& m) {
             // Three texts starting at column 1 of row 2 are expected to change only (1,2) to
             // (2,2): they stop at column 2, the last of three.
             m.SetRowTexts(2, 1, {"a", "b", "c"});
         },
         0,
         0,
         0,
         1,
         0,
         {1, 2},
         {2, 2}},
        {"one run of rows",
         [](ListModel& m) {
             // Rows 1 to 3 form one run, so one rowsRemoved is expected. In the next case, rows 0,
             // 2 and 5 are not contiguous and are reported as one reset instead.
             m.DeleteRows({1, 2, 3});
         },
         0,
         1,
         0,
         0,
         0,
         {},
         {}},
        {"scattered rows",
         [](ListModel& m) {
             m.DeleteRows({0, 2, 5});
         },
         0,
         0,
         1,
         0,
         0,
         {},
         {}},
        {"reorder",
         [](ListModel& m) {
             // Reversing all six rows is reported as one dataChanged over every cell, from (0,0)
             // to (2,5).
             m.ReorderRows({5, 4, 3, 2, 1, 0});
         },
         0,
         0,
         0,
         1,
         0,
         {0, 0},
         {2, 5}},
        {"no permutation",
         [](ListModel& m) {
             // Row 0 appears twice and row 5 never, so this is no permutation and nothing is
             // reported.
             m.ReorderRows({0, 0, 1, 2, 3, 4});
         },
         0,
         0,
         0,
         0,
         0,
         {},
         {}},
        {"replace", [](ListModel& m) { m.ReplaceRows(Numbered(100)); }, 0, 0, 1, 0, 0, {}, {}},
        {"clear", [](ListModel& m) { m.Clear(); }, 0, 0, 1, 0, 0, {}, {}},
        {"a title", [](ListModel& m) { m.SetTitle(2, Gbk("竞争数")); }, 0, 0, 0, 0, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListModel model(kColumns, nullptr);
        model.AppendRows(Numbered(6));
        Told told;
        told.Watch(model);
        c.call(model);
        EXPECT_EQ(told.inserted, c.inserted);
        EXPECT_EQ(told.removed, c.removed);
        EXPECT_EQ(told.reset, c.reset);
        EXPECT_EQ(told.changed, c.changed);
        EXPECT_EQ(told.header, c.header);
        EXPECT_EQ(told.layout, 0);
        // Positions are compared only where a change is expected; otherwise the stored indexes
        // stay invalid.
        if (c.changed > 0) {
            EXPECT_EQ(QPoint(told.changedFrom.column(), told.changedFrom.row()), c.changedFrom);
            EXPECT_EQ(QPoint(told.changedTo.column(), told.changedTo.row()), c.changedTo);
        }
    }
}

// Each case colours one cell's text after a starting step on 6 rows. The first colouring in a list
// repaints every cell, (0,0) to (2,5); later ones repaint only their own cell. Setting a cell to
// colours it already has reports nothing.
TEST(ListModel, ColouringTellsTheViewOfTheCellsItRepaints) {
    using namespace colours;
    constexpr ListPalette kOwn{kBlack, kWhite};
    // colour builds such a starting step and leaves the background unset.
    const auto colour = [](int row, int column, Colour text) {
        return [=](ListModel& m) { m.SetCellColour(row, column, text, std::nullopt); };
    };
    const struct {
        const char* name;
        std::function<void(ListModel&)> before; // on 6 rows of 3 columns
        int row;
        int column;
        Colour text;
        bool told;
        QPoint changedFrom, changedTo; // (column, row)
    } cases[] = {
        {"a cell of a coloured list", colour(0, 0, kGreen), 3, 1, kRed, true, {1, 3}, {1, 3}},
        {"the first cell: every cell paints anew",
         [](ListModel&) {},
         3,
         1,
         kRed,
         true,
         {0, 0},
         {2, 5}},
        {"a cell back to the list's colours",
         colour(3, 1, kRed),
         3,
         1,
         kOwn.text,
         true,
         {1, 3},
         {1, 3}},
        {"the colours it has", colour(3, 1, kRed), 3, 1, kRed, false, {}, {}},
        {"a cell outside", colour(0, 0, kGreen), 6, 1, kRed, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListModel model(kColumns, nullptr);
        model.SetOwnColours(kOwn);
        model.AppendRows(Numbered(6));
        c.before(model);
        int changes = 0;
        QModelIndex from;
        QModelIndex to;
        QList<int> roles;
        // Only the three-argument form of dataChanged gives the roles. They must name both
        // foreground and background, even though only the text colour is set.
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& f, const QModelIndex& t, const QList<int>& r) {
                             ++changes;
                             from = f;
                             to = t;
                             roles = r;
                         });
        model.SetCellColour(c.row, c.column, c.text, std::nullopt);
        EXPECT_EQ(changes, c.told ? 1 : 0);
        if (!c.told)
            continue;
        EXPECT_EQ(QPoint(from.column(), from.row()), c.changedFrom);
        EXPECT_EQ(QPoint(to.column(), to.row()), c.changedTo);
        EXPECT_TRUE(roles.contains(Qt::ForegroundRole));
        EXPECT_TRUE(roles.contains(Qt::BackgroundRole));
        // After the change, ForegroundRole reads back the colour just set, as a QColor.
        EXPECT_EQ(model.index(c.row, c.column).data(Qt::ForegroundRole).value<QColor>(),
                  ToQColor(c.text == kOwn.text ? kBlack : c.text));
    }
}

// Gbk turns the literal into the program's own text. data() gives it back as a QString, Cell
// returns the stored text unchanged, and an empty cell reads as an empty string.
TEST(ListModel, ShowsTheGbkCellsAsUnicode) {
    ListModel model(kColumns, nullptr);
    model.AppendRows({{"1", Gbk("北京€"), ""}});
    model.SetTitle(2, Gbk("竞争数"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("北京€"));
    EXPECT_EQ(model.Cell(0, 1), Gbk("北京€")); // kept as the program's text
    EXPECT_TRUE(model.index(0, 2).data().toString().isEmpty());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("城市"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("竞争数"));
    // Rows have no header text, so the vertical header gives no value.
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.index(0, 1).data(Qt::EditRole).isValid()); // nothing to edit
}

using ListViewTest = GuiFixture;

// Qt's accessibility layer sees the rank list as a table. Its description is the control's name,
// its column descriptions are the column titles, and cellAt(1, 1) is the second row's second cell.
TEST_F(ListViewTest, AssistiveTechnologyReadsTheListAsATable) {
    ui.OpenWindow(WindowId::Analysis);
    const ControlId list = ranking_window::kRankList;
    ui.ListAppendRows(list, {{"1", Gbk("连衣裙"), "0.50"}, {"2", Gbk("半身裙"), "1.20"}});
    QWidget* view = ui.ControlWidget(list);
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Description).toStdString(), list.name);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->columnCount(), ranking_window::rank_columns::kCount);
    EXPECT_EQ(cells->columnDescription(1), QStringLiteral("关键词"));
    QAccessibleInterface* cell = cells->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("半身裙"));
}

// Rows 0 to 7 start with 3 and 6 selected and 6 current, then lose rows 0, 4 and 7. Row 3 has one
// deleted row before it and becomes 2. Row 6 has two (0 and 4) and becomes 4, where its text "r6"
// now sits.
TEST_F(ListViewTest, ScatteredDeletionKeepsTheSelectionAndTheCurrentRow) {
    ui.OpenWindow(WindowId::Main);
    const ControlId list = main_window::kRegionList;
    auto* view = qobject_cast<ListView*>(ui.ControlWidget(list));
    ASSERT_NE(view, nullptr);
    ui.ListAppendRows(list, Numbered(8));
    view->selectRow(3);
    view->selectionModel()->select(view->model()->index(6, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate makes row 6 current without changing the selection.
    view->selectionModel()->setCurrentIndex(view->model()->index(6, 0),
                                            QItemSelectionModel::NoUpdate);
    // These rows are not one run, yet the selection and the current row both survive.
    ui.ListDeleteRows(list, {0, 4, 7});
    EXPECT_EQ(ui.ListSelectedRows(list), (std::vector<int>{2, 4}));
    EXPECT_EQ(view->currentIndex().row(), 4);
    EXPECT_EQ(view->model()->index(4, 1).data().toString(), QStringLiteral("r6"));
    // A whole selected row: every column of it.
    EXPECT_TRUE(view->selectionModel()->isRowSelected(4, {}));
}

// The row a one-row command acts on (ListSelectedRow) is the one clicked last while it stays
// selected: a right click inside the selection keeps the selection and moves to its row; a right
// click outside it selects that row alone.
TEST_F(ListViewTest, TheRowActedOnIsTheOneClickedLastWhileSelected) {
    ui.OpenWindow(WindowId::Main);
    const ControlId list = main_window::kRegionList;
    auto* view = qobject_cast<ListView*>(ui.ControlWidget(list));
    ASSERT_NE(view, nullptr);
    ui.ListAppendRows(list, Numbered(6));
    // Clicks land at the centre of the row's column 1. A right click may open a popup menu, which
    // is closed so the next click reaches the list.
    const auto click = [&](Qt::MouseButton button, Qt::KeyboardModifiers keys, int row) {
        QTest::mouseClick(view->viewport(), button, keys,
                          view->visualRect(view->model()->index(row, 1)).center());
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    };
    // The steps act on one list in turn, each starting from the selection the last one left. After
    // the shift click, rows 1 to 4 are selected. The control click on row 2 then leaves 1, 3 and
    // 4, with row 1 acted on.
    const struct {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        int row;
        std::vector<int> selected;
        int actedOn;
    } steps[] = {
        {"a click", Qt::LeftButton, {}, 1, {1}, 1},
        {"a shift click", Qt::LeftButton, Qt::ShiftModifier, 4, {1, 2, 3, 4}, 4},
        {"a right click inside", Qt::RightButton, {}, 2, {1, 2, 3, 4}, 2},
        {"a control click taking it out", Qt::LeftButton, Qt::ControlModifier, 2, {1, 3, 4}, 1},
        {"a right click outside", Qt::RightButton, {}, 5, {5}, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        click(step.button, step.keys, step.row);
        EXPECT_EQ(ui.ListSelectedRows(list), step.selected);
        EXPECT_EQ(ui.ListSelectedRow(list), step.actedOn);
    }
}

} // namespace
} // namespace dalmiro::test
