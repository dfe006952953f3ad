// The contract of the control operations (app/ui.h), run against both implementations: the
// in-memory one every handler test uses and QtUi on the real widgets (offscreen). What a handler
// sees through the interface must not depend on which one it runs on: texts in GBK, combo boxes,
// lists cell by cell and row by row, cell colours, progress bars, windows, closed windows and the
// clipboard.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/qt_colour.h"
#include "gui/qt_ui.h"
#include "support/colour_print.h"
#include "support/memory_ui.h"

#include <QAbstractItemView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace dalmiro::test {
namespace {

using Rows = std::vector<std::vector<Text>>;
using Texts = std::vector<Text>;
using Indexes = std::vector<int>;

// The column counts in these trailing comments drive the edge cases below: a region row given four
// or five texts keeps three, and column 13 of the rank list is the first one outside it.
constexpr ControlId kRegionList = main_window::kRegionList; // 3 columns
constexpr ControlId kMiningList = main_window::kMiningList; // 10 columns
constexpr ControlId kRankList = ranking_window::kRankList;  // 13 columns

// A typed fixture: gtest builds a new fixture, and so a new Impl, for each test and each
// implementation, so nothing carries over between tests. Within one test the same ui persists
// across all of its cases, which is why each case loop resets its list first.
template <typename Impl> class UiContract : public testing::Test {
  protected:
    // Both windows are opened here so every test starts with the main window's lists (region,
    // mining) and the Analysis window's rank list already built.
    UiContract() {
        // The contract's promise for rows outside a list is what these tests show.
        if constexpr (std::is_same_v<Impl, MemoryUi>)
            ui.AllowRowsOutsideLists();
        // Main opens first; the closed-window test shows that closing Main also closes Analysis.
        ui.OpenWindow(WindowId::Main);
        ui.OpenWindow(WindowId::Analysis);
    }

    // Rows "0 r0 h0", "1 r1 h1", ... of a 3-column list: every cell tells its row.
    Rows Labelled(int count) {
        Rows rows;
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            // Column 0 holds the bare index, so after a deletion or reorder any cell still tells
            // which original row it came from: row 4 reads {"4", "r4", "h4"}.
            rows.push_back({n, "r" + n, "h" + n});
        }
        return rows;
    }

    // Shared by every case in a test, so cases that need a known list call ListReplaceRows or
    // ListClear before acting.
    Impl ui;
};

// Several rows selected at once, as the user selects them (the interface selects one row only).
void SelectRows(MemoryUi& ui, ControlId list, const Indexes& rows) {
    // The in-memory Ui has a direct setter for a multi-row selection, used here because the
    // contract itself only selects one row.
    ui.SelectListRows(list, rows);
}

// Overload resolution on the fixture's Impl picks the MemoryUi or QtUi helper at compile time, so
// TYPED_TEST bodies can call SelectRows(ui, ...) the same way for both.
void SelectRows(QtUi& ui, ControlId list, const Indexes& rows) {
    auto* view = qobject_cast<QAbstractItemView*>(ui.ControlWidget(list));
    // An ASSERT in a void helper only returns from the helper; the calling test records the
    // failure and goes on.
    ASSERT_NE(view, nullptr);
    // Clearing first makes the selection exactly the given rows instead of adding them to whatever
    // the previous case left selected.
    view->clearSelection();
    for (int row : rows) {
        // Select | Rows widens the column-0 index to its whole row, which is how a user's click
        // selects it in a row-selecting list.
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// What a list cell paints with: the in-memory Ui says it, QtUi's list answers it as the colour
// roles of its model (none while the list paints as usual).
std::optional<CellPaint> PaintOf(MemoryUi& ui, ControlId list, int row, int column) {
    // MemoryUi records the paint it was given, so it can be asked directly.
    return ui.ListCellPaint(list, row, column);
}

std::optional<CellPaint> PaintOf(QtUi& ui, ControlId list, int row, int column) {
    // A control that is not an item view, or no longer exists because its window is closed, reads
    // as no paint.
    auto* view = qobject_cast<QAbstractItemView*>(ui.ControlWidget(list));
    if (view == nullptr)
        return std::nullopt;
    // For a row or column outside the model the index is invalid, its data are invalid too, and
    // the cell reads as no paint.
    const QModelIndex cell = view->model()->index(row, column);
    const QVariant text = cell.data(Qt::ForegroundRole);
    const QVariant background = cell.data(Qt::BackgroundRole);
    // The two roles must come together: even a cell given only a text colour has to answer a
    // background, the list's own one (see `on` in the colour test).
    EXPECT_EQ(text.isValid(), background.isValid()) << row << "," << column;
    // No foreground role means the list paints this cell as usual, which is reported as nullopt
    // just as MemoryUi reports it.
    if (!text.isValid())
        return std::nullopt;
    // Both roles are converted back to Colour so the comparison with the test's CellPaint values
    // is the same for both implementations.
    return CellPaint{FromQColor(text.value<QColor>()), FromQColor(background.value<QColor>())};
}

// The list's own text and background colours (QtUi: its palette, as a skin gives it).
void GiveOwnColours(MemoryUi& ui, ControlId list, const ListPalette& own) {
    // MemoryUi is told the list's colours directly, standing for the palette a skin gives a real
    // list.
    ui.SetListOwnColours(list, own);
}

// QtUi takes them from the view's palette: Text becomes the list's own text colour and Base its
// background, the colours that kPlain and `on` expect.
void GiveOwnColours(QtUi& ui, ControlId list, const ListPalette& own) {
    QWidget* view = ui.ControlWidget(list);
    ASSERT_NE(view, nullptr);
    // palette() gives a const reference, so a copy is edited and set back as a whole.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, ToQColor(own.text));
    palette.setColor(QPalette::Base, ToQColor(own.background));
    view->setPalette(palette);
}

// The third argument to TYPED_TEST_SUITE: gtest calls GetName<Impl>(index) for each type, so
// results read UiContract/MemoryUi and UiContract/QtUi instead of numeric suffixes.
struct ImplementationName {
    template <typename Impl> static std::string GetName(int) {
        return std::is_same_v<Impl, MemoryUi> ? "MemoryUi" : "QtUi";
    }
};

using Implementations = testing::Types<MemoryUi, QtUi>;
// Every TYPED_TEST below runs once with MemoryUi and once with QtUi, the same body against both.
TYPED_TEST_SUITE(UiContract, Implementations, ImplementationName);

// Cases span edit boxes, multi-line boxes, a button, a label, a frame and a link, including an
// empty text and characters outside simplified Chinese.
TYPED_TEST(UiContract, TextsRoundTripAsGbk) {
    auto& ui = this->ui;
    using namespace main_window;
    const struct {
        ControlId control;
        const char* text; // UTF-8, stored as GBK
    } cases[] = {
        {kSeedBox, "连衣裙 夏季€"},
        {kProfitBox, ""},
        {kDelayBox, "繁體字 ×÷"},
        {kRegionText, "北京\r\n上海\r\n"}, // multi-line boxes keep CR LF
        {kRunLog, "第一行\r\n\r\n第三行"},
        {kAutoMineButton, "停止"},
        {kSeedLabel, "关键字："},
        {kInfoFrame, "相关信息（新）"},
        {kAnnouncementLink, "新版<b>公告</b>"},
    };
    for (const auto& c : cases) {
        // Text goes in as GBK bytes and comes back as GBK; converting the result to UTF-8 and
        // comparing with the source literal catches a loss in either direction.
        ui.SetText(c.control, Gbk(c.text));
        EXPECT_EQ(GbkToUtf8(ui.GetText(c.control)), c.text) << c.control.name;
    }
}

// Checks that each implementation builds its windows from the same layout: titles, default texts,
// combo items, radio state, progress range and list columns.
TYPED_TEST(UiContract, WindowsStartWithTheLayoutsContents) {
    auto& ui = this->ui;
    using namespace main_window;
    EXPECT_EQ(ui.WindowTitle(WindowId::Main),
              Gbk("Dalmiro淘词助手-淘宝直通车关键词排名数据分析专家V1.5---- By QQ800000000"));
    EXPECT_EQ(ui.WindowTitle(WindowId::Analysis), Gbk("直通车关键词排名数据分析"));
    EXPECT_EQ(ui.GetText(kDelayBox), "2400");
    EXPECT_EQ(ui.GetText(kProfitBox), "0");
    EXPECT_EQ(ui.GetText(kAutoMineButton), Gbk("自动淘词"));
    EXPECT_EQ(ui.ComboItemCount(kDepthCombo), 2);
    EXPECT_EQ(ui.ComboItemText(kDepthCombo, 1), Gbk("二级"));
    // The depth combo holds two items but starts with none selected.
    EXPECT_EQ(ui.ComboSelectedIndex(kDepthCombo), -1);
    EXPECT_EQ(ui.ComboItemCount(kCampaignCombo), 0);
    EXPECT_TRUE(ui.IsChecked(kBroadModeRadio));
    EXPECT_FALSE(ui.IsChecked(kLongTailModeRadio));
    // Checking the long-tail radio unchecks the broad one, so an implementation must group them.
    ui.SetChecked(kLongTailModeRadio, true); // the two form one group
    EXPECT_FALSE(ui.IsChecked(kBroadModeRadio));
    EXPECT_EQ(ui.ProgressMaximum(kFetchProgress), 100);
    EXPECT_EQ(ui.ProgressPosition(kFetchProgress), 0);

    // The rank list starts empty but with all of its layout columns.
    EXPECT_EQ(ui.ListRowCount(kRankList), 0);
    EXPECT_EQ(ui.ListColumnCount(kRankList), ranking_window::rank_columns::kCount);
    // Titles and widths per column; a zero width marks a column kept for data but not shown, and
    // the last two rows show a column index outside the list reads an empty title and width 0.
    const struct {
        ControlId list;
        int column;
        const char* title;
        int width;
    } columns[] = {
        {kRankList, ranking_window::rank_columns::kKeyword, "关键词", 130},
        {kRankList, ranking_window::rank_columns::kKeywordId, "keywordID", 0},
        {kMiningList, mining_columns::kPlatformMultiple, "倍数| 直通车", 90},
        {kRegionList, region_columns::kHeat, "热度", 120},
        {kRegionList, region_columns::kCount, "", 0}, // no such column
        {kRegionList, -1, "", 0},
    };
    for (const auto& c : columns) {
        // Titles are compared as UTF-8 so the expected texts can be written as plain literals.
        EXPECT_EQ(GbkToUtf8(ui.ListColumnTitle(c.list, c.column)), c.title) << c.column;
        EXPECT_EQ(ui.ListColumnWidth(c.list, c.column), c.width) << c.column;
    }
}

// A link's address is stored separately from its shown text.
TYPED_TEST(UiContract, LinksKeepTheirAddress) {
    auto& ui = this->ui;
    ui.SetLink(main_window::kAnnouncementLink, "http://example.test/notice?id=1");
    EXPECT_EQ(ui.GetLink(main_window::kAnnouncementLink), "http://example.test/notice?id=1");
    // An empty address replaces the previous one rather than being ignored.
    ui.SetLink(main_window::kAnnouncementLink, "");
    EXPECT_EQ(ui.GetLink(main_window::kAnnouncementLink), "");
}

// Inserting items must never change the selection, whatever the position given.
TYPED_TEST(UiContract, ComboInsertionNeverSelects) {
    auto& ui = this->ui;
    const ControlId combo = main_window::kCampaignCombo;
    ui.ComboInsertItem(combo, 0, Gbk("计划B"));
    ui.ComboInsertItem(combo, 0, Gbk("计划A"));
    // Positions past the end append; -1 on the next line appends too, so D ends up last.
    ui.ComboInsertItem(combo, 99, Gbk("计划C")); // beyond the end: appended
    ui.ComboInsertItem(combo, -1, Gbk("计划D"));
    EXPECT_EQ(ui.ComboSelectedIndex(combo), -1);
    // With no item selected the combo box reads as empty text.
    EXPECT_EQ(ui.GetText(combo), "");
    ASSERT_EQ(ui.ComboItemCount(combo), 4);
    const char* expected[] = {"计划A", "计划B", "计划C", "计划D"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GbkToUtf8(ui.ComboItemText(combo, i)), expected[i]);
    // Item indexes outside 0..count-1 read as empty text.
    EXPECT_EQ(ui.ComboItemText(combo, 4), "");
    EXPECT_EQ(ui.ComboItemText(combo, -1), "");
    ui.SetComboSelectedIndex(combo, 1);
    EXPECT_EQ(ui.GetText(combo), Gbk("计划B")); // a combo box reads as its selected item
    ui.ComboInsertItem(combo, 0, Gbk("计划0"));
    // Inserting before the selected item moves the selection with it, from index 1 to 2, so the
    // selected text stays "计划B".
    EXPECT_EQ(ui.ComboSelectedIndex(combo), 2); // the same item stays selected
    ui.SetComboSelectedIndex(combo, 7);
    // An out-of-range index clears the selection instead of keeping index 2.
    EXPECT_EQ(ui.ComboSelectedIndex(combo), -1);
    ui.ComboClear(combo);
    EXPECT_EQ(ui.ComboItemCount(combo), 0);
}

TYPED_TEST(UiContract, OneRowIsSelectedOrNone) {
    auto& ui = this->ui;
    ui.ListAppendRows(kRegionList, this->Labelled(3));
    const struct {
        int select;
        int selected;
    } cases[] = {{1, 1}, {2, 2}, {-1, -1}, {0, 0}, {3, -1}, {-7, -1}};
    for (const auto& c : cases) {
        ui.SetListSelectedRow(kRegionList, c.select);
        EXPECT_EQ(ui.ListSelectedRow(kRegionList), c.selected) << c.select;
        EXPECT_EQ(ui.ListSelectedRows(kRegionList),
                  c.selected < 0 ? Indexes{} : Indexes{c.selected})
            << c.select;
    }
}

TYPED_TEST(UiContract, CellsOutsideTheListReadEmptyAndIgnoreWrites) {
    auto& ui = this->ui;
    // ListAppendRow returns the index of the new row: 0 for the first, 1 for the next.
    EXPECT_EQ(ui.ListAppendRow(kRankList), 0);
    EXPECT_EQ(ui.ListAppendRow(kRankList), 1);
    // Column 12 is the last of the rank list's 13, the highest cell inside it.
    ui.SetListCellText(kRankList, 1, 12, Gbk("强"));
    const struct {
        int row;
        int column;
    } outside[] = {{2, 0}, {0, 13}, {-1, 0}, {0, -1}};
    // Each outside cell is written then read; the write must neither land nor add a row or column.
    for (const auto& c : outside) {
        ui.SetListCellText(kRankList, c.row, c.column, "x");
        EXPECT_EQ(ui.ListCellText(kRankList, c.row, c.column), "") << c.row << "," << c.column;
    }
    // The outside writes added no rows, and the one inside write is still in place.
    EXPECT_EQ(ui.ListRowCount(kRankList), 2);
    EXPECT_EQ(ui.ListCellText(kRankList, 1, 12), Gbk("强"));
    EXPECT_EQ(ui.ListCellText(kRankList, 0, 12), "");
    // The zero-wide column holds its cells like any other.
    ui.SetListCellText(kRankList, 0, ranking_window::rank_columns::kKeywordId, "123456789");
    EXPECT_EQ(ui.ListCellText(kRankList, 0, ranking_window::rank_columns::kKeywordId), "123456789");
}

// Appended rows are fitted to the three columns: short rows are padded with empty cells and long
// ones cut.
TYPED_TEST(UiContract, AppendedRowsFitTheColumns) {
    auto& ui = this->ui;
    const struct {
        const char* name;
        Rows before;
        Rows appended;
        int first;
        Rows after;
    } cases[] = {
        {"two full rows",
         {},
         {{"1", "a", "x"}, {"2", "b", "y"}},
         0,
         {{"1", "a", "x"}, {"2", "b", "y"}}},
        {"after a row",
         {{"1", "a", "x"}},
         {{"2", Gbk("北京"), "7"}},
         1,
         {{"1", "a", "x"}, {"2", Gbk("北京"), "7"}}},
        {"missing cells empty", {}, {{"1"}, {}}, 0, {{"1", "", ""}, {"", "", ""}}},
        {"cells beyond the columns dropped",
         {},
         {{"1", "a", "x", "extra", "more"}},
         0,
         {{"1", "a", "x"}}},
        {"no rows", {{"1", "a", "x"}}, {}, 1, {{"1", "a", "x"}}},
    };
    // Each case starts from its own `before` rows because ui persists across cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ListReplaceRows(kRegionList, c.before);
        // The return value is the index of the first appended row; with no rows given it is the
        // current row count, 1 in the last case.
        EXPECT_EQ(ui.ListAppendRows(kRegionList, c.appended), c.first);
        EXPECT_EQ(ui.ListRows(kRegionList), c.after);
        EXPECT_EQ(ui.ListRowCount(kRegionList), static_cast<int>(c.after.size()));
    }
    ui.ListClear(kRegionList);
    // ListAppendRowWith fits one row the same way: {"1", 上海} gains an empty third cell and the
    // fourth text of the next row is dropped.
    EXPECT_EQ(ui.ListAppendRowWith(kRegionList, {"1", Gbk("上海")}), 0);
    EXPECT_EQ(ui.ListAppendRowWith(kRegionList, {"2", Gbk("杭州"), "3", "extra"}), 1);
    EXPECT_EQ(ui.ListRows(kRegionList), (Rows{{"1", Gbk("上海"), ""}, {"2", Gbk("杭州"), "3"}}));
}

// Trace of the first case: rows 0..5 with 0, 3 and 5 selected; deleting 1 and 3 leaves r0 r2 r4
// r5, row 0 stays 0, selected row 3 goes with its row, and row 5 moves down by the two deleted
// rows below it to 3.
TYPED_TEST(UiContract, DeletingRowsKeepsTheSelectionOnTheRowsThatStay) {
    auto& ui = this->ui;
    using Delete = std::function<void(Ui&)>;
    // rows() and row() wrap ListDeleteRows and ListDeleteRow as steps, so one table checks both
    // calls against the same expectations.
    const auto rows = [](Indexes doomed) {
        return [doomed](Ui& target) { target.ListDeleteRows(kRegionList, doomed); };
    };
    const auto row = [](int doomed) {
        return [doomed](Ui& target) { target.ListDeleteRow(kRegionList, doomed); };
    };
    const struct {
        const char* name;
        Indexes selected;
        Delete del;
        Texts left; // column 1 of the rows left, from "r0" ... "r5"
        Indexes selectedAfter;
    } cases[] = {
        {"scattered rows", {0, 3, 5}, rows({1, 3}), {"r0", "r2", "r4", "r5"}, {0, 3}},
        {"any order, duplicates and outside ignored",
         {1, 5},
         rows({4, 2, 2, -1, 99}),
         {"r0", "r1", "r3", "r5"},
         {1, 3}},
        {"one run of rows", {0, 4}, rows({1, 2, 3}), {"r0", "r4", "r5"}, {0, 1}},
        {"every row", {2}, rows({5, 4, 3, 2, 1, 0}), {}, {}},
        {"nothing", {2}, rows({}), {"r0", "r1", "r2", "r3", "r4", "r5"}, {2}},
        {"only rows outside", {2}, rows({6, -2}), {"r0", "r1", "r2", "r3", "r4", "r5"}, {2}},
        {"one row", {1, 2, 4}, row(2), {"r0", "r1", "r3", "r4", "r5"}, {1, 3}},
        {"one row outside", {1}, row(6), {"r0", "r1", "r2", "r3", "r4", "r5"}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Six labelled rows are reset for every case so the deletions are traced from a known
        // list.
        ui.ListReplaceRows(kRegionList, this->Labelled(6));
        SelectRows(ui, kRegionList, c.selected);
        c.del(ui);
        EXPECT_EQ(ui.ListColumnTexts(kRegionList, 1), c.left);
        EXPECT_EQ(ui.ListSelectedRows(kRegionList), c.selectedAfter);
        // Every cell went with its row.
        for (int r = 0; r < ui.ListRowCount(kRegionList); ++r) {
            // Dropping the leading "r" of column 1 recovers the original index, and the whole row
            // must still read {n, "r"+n, "h"+n}.
            const Text n = ui.ListCellText(kRegionList, r, 1).substr(1);
            EXPECT_EQ(ui.ListRows(kRegionList)[static_cast<size_t>(r)],
                      (Texts{n, "r" + n, "h" + n}));
        }
    }
}

// A valid order is a permutation of 0..n-1 and means new row i is old row order[i]: rotated {1, 2,
// 3, 0} puts old row 1 first; any other order leaves the rows unchanged.
TYPED_TEST(UiContract, ReorderingMovesWholeRowsAndLeavesTheSelectionInPlace) {
    auto& ui = this->ui;
    const struct {
        const char* name;
        Indexes order;
        bool moves;
    } cases[] = {
        {"reversed", {3, 2, 1, 0}, true},         {"two swapped", {1, 0, 2, 3}, true},
        {"rotated", {1, 2, 3, 0}, true},          {"unchanged", {0, 1, 2, 3}, true},
        {"too short", {0, 1, 2}, false},          {"too long", {0, 1, 2, 3, 0}, false},
        {"a row twice", {0, 0, 1, 2}, false},     {"a row outside", {0, 1, 2, 4}, false},
        {"a negative row", {-1, 1, 2, 3}, false}, {"empty", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rows before = this->Labelled(4);
        ui.ListReplaceRows(kRegionList, before);
        // Rows 1 and 2 are selected before each reorder; the selection stays on those positions,
        // not on the rows that move.
        SelectRows(ui, kRegionList, {1, 2});
        ui.ListReorderRows(kRegionList, c.order);
        Rows expected = before;
        // Only valid orders are traced here; for invalid ones the expectation stays the original
        // rows.
        if (c.moves) {
            for (size_t i = 0; i < c.order.size(); ++i)
                expected[i] = before[static_cast<size_t>(c.order[i])];
        }
        EXPECT_EQ(ui.ListRows(kRegionList), expected);
        EXPECT_EQ(ui.ListSelectedRows(kRegionList), (Indexes{1, 2}));
    }
    // An empty list takes the empty order.
    ui.ListClear(kRegionList);
    // The empty order is the one permutation of an empty list and must not add rows.
    ui.ListReorderRows(kRegionList, {});
    EXPECT_EQ(ui.ListRowCount(kRegionList), 0);
}

// Replacing fits the new rows to the list's columns like appending does, and drops the selection.
TYPED_TEST(UiContract, ReplacingRowsPutsNewRowsAndClearsTheSelection) {
    auto& ui = this->ui;
    const struct {
        const char* name;
        Rows given;
        Rows kept;
    } cases[] = {
        {"fewer rows", {{"9", Gbk("广州"), "1"}}, {{"9", Gbk("广州"), "1"}}},
        {"rows to fit", {{"1"}, {"2", "b", "c", "d"}}, {{"1", "", ""}, {"2", "b", "c"}}},
        {"no rows", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ListReplaceRows(kRegionList, this->Labelled(3));
        // A row is selected first so the test can see the replacement clear it.
        ui.SetListSelectedRow(kRegionList, 0);
        ui.ListReplaceRows(kRegionList, c.given);
        EXPECT_EQ(ui.ListRows(kRegionList), c.kept);
        EXPECT_EQ(ui.ListSelectedRow(kRegionList), -1);
        // Rows with more cells than columns do not widen the list.
        EXPECT_EQ(ui.ListColumnCount(kRegionList), 3);
    }
}

// Texts go to consecutive columns from firstColumn; those that fall outside the list are dropped
// while the rest are written. Before the first column: -1 gets "a" (dropped), 0 gets "b", 1 gets
// "c", so row 0 reads {"b", "c", "h0"}.
TYPED_TEST(UiContract, RowTextsWriteSeveralCellsOfOneRow) {
    auto& ui = this->ui;
    const struct {
        const char* name;
        int row;
        int firstColumn;
        Texts texts;
        Rows after; // from {"0", "r0", "h0"}, {"1", "r1", "h1"}
    } cases[] = {
        {"the last two cells", 1, 1, {"a", "b"}, {{"0", "r0", "h0"}, {"1", "a", "b"}}},
        {"past the last column", 0, 2, {"a", "b"}, {{"0", "r0", "a"}, {"1", "r1", "h1"}}},
        {"before the first column", 0, -1, {"a", "b", "c"}, {{"b", "c", "h0"}, {"1", "r1", "h1"}}},
        {"every cell",
         0,
         0,
         {Gbk("一"), Gbk("二"), Gbk("三")},
         {{Gbk("一"), Gbk("二"), Gbk("三")}, {"1", "r1", "h1"}}},
        {"no texts", 0, 0, {}, {{"0", "r0", "h0"}, {"1", "r1", "h1"}}},
        {"a row outside", 2, 0, {"a"}, {{"0", "r0", "h0"}, {"1", "r1", "h1"}}},
        {"a negative row", -1, 0, {"a"}, {{"0", "r0", "h0"}, {"1", "r1", "h1"}}},
        {"a column outside", 0, 3, {"a"}, {{"0", "r0", "h0"}, {"1", "r1", "h1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ListReplaceRows(kRegionList, this->Labelled(2));
        ui.SetListRowTexts(kRegionList, c.row, c.firstColumn, c.texts);
        EXPECT_EQ(ui.ListRows(kRegionList), c.after);
    }
}

TYPED_TEST(UiContract, ColumnTextsReadOneColumnOfEveryRow) {
    auto& ui = this->ui;
    // An empty list reads as no texts at all.
    EXPECT_EQ(ui.ListColumnTexts(kRegionList, 1), Texts{});
    ui.ListAppendRows(kRegionList, this->Labelled(3));
    const struct {
        int column;
        Texts texts;
    } cases[] = {
        {0, {"0", "1", "2"}}, {1, {"r0", "r1", "r2"}}, {2, {"h0", "h1", "h2"}}, {3, {}}, {-1, {}},
    };
    // A column outside the list reads as an empty vector, not one empty text per row.
    for (const auto& c : cases)
        EXPECT_EQ(ui.ListColumnTexts(kRegionList, c.column), c.texts) << c.column;
}

// Clearing removes rows and the selection but keeps the layout's columns, so the next append lands
// at row 0.
TYPED_TEST(UiContract, ClearingKeepsTheColumns) {
    auto& ui = this->ui;
    ui.ListAppendRows(kMiningList, {{"1", Gbk("连衣裙")}, {"2", Gbk("半身裙")}});
    ui.SetListSelectedRow(kMiningList, 1);
    ui.ListClear(kMiningList);
    EXPECT_EQ(ui.ListRowCount(kMiningList), 0);
    EXPECT_EQ(ui.ListSelectedRow(kMiningList), -1);
    EXPECT_EQ(ui.ListColumnCount(kMiningList), main_window::mining_columns::kCount);
    EXPECT_EQ(ui.ListAppendRowWith(kMiningList, {"1"}), 0);
}

TYPED_TEST(UiContract, ColumnTitleHoldsUntilTheWindowIsBuiltAgain) {
    auto& ui = this->ui;
    const int trafficValue = main_window::mining_columns::kTrafficValue;
    // Titles can be changed at run time for columns inside the list.
    ui.SetListColumnTitle(kMiningList, trafficValue, Gbk("竞争数"));
    // Column kCount and -1 lie outside the list; their writes are ignored without adding columns.
    ui.SetListColumnTitle(kMiningList, main_window::mining_columns::kCount, Gbk("无"));
    ui.SetListColumnTitle(kMiningList, -1, Gbk("无"));
    EXPECT_EQ(ui.ListColumnTitle(kMiningList, trafficValue), Gbk("竞争数"));
    // The neighbouring column keeps its layout title.
    EXPECT_EQ(ui.ListColumnTitle(kMiningList, trafficValue - 1), Gbk("倍数| 淘宝"));
    EXPECT_EQ(ui.ListColumnCount(kMiningList), main_window::mining_columns::kCount);

    const int grade = ranking_window::rank_columns::kGrade;
    ui.SetListColumnTitle(kRankList, grade, Gbk("等级"));
    EXPECT_EQ(ui.ListColumnTitle(kRankList, grade), Gbk("等级"));
    // Closing and reopening rebuilds the window from its layout, so the changed title goes back to
    // "类型".
    ui.CloseWindow(WindowId::Analysis);
    ui.OpenWindow(WindowId::Analysis);
    EXPECT_EQ(ui.ListColumnTitle(kRankList, grade), Gbk("类型"));
}

TYPED_TEST(UiContract, CellColoursPaintAndStayWithTheirRows) {
    auto& ui = this->ui;
    using namespace colours;
    using Step = std::function<void(Ui&)>;
    // Builds a colouring step; a missing background means the cell is painted on the list's own
    // background.
    const auto colour = [](ControlId list, int row, int column, Colour text,
                           std::optional<Colour> back = {}) {
        return [=](Ui& target) { target.SetCellColour(list, row, column, text, back); };
    };
    constexpr int kGrade = ranking_window::rank_columns::kGrade;
    constexpr ListPalette kOwn{Rgb(0x1f, 0x2d, 0x3d), Rgb(0xf7, 0xfa, 0xff)};
    constexpr Colour kYellow = Rgb(255, 255, 0);
    // What a cell reads in a list that has had a colour set but not on that cell: black text on
    // the list's own background. A list never coloured reads nullopt instead.
    constexpr CellPaint kPlain{kBlack, kOwn.background}; // no colours, in a coloured list
    // A cell coloured with text only: the given text colour on the list's own background.
    const auto on = [&](Colour text) { return CellPaint{text, kOwn.background}; };
    struct Probe {
        ControlId list;
        int row;
        int column;
        std::optional<CellPaint> paint;
    };
    const struct {
        const char* name;
        // Steps run in order, then each probe checks one cell; a probe of nullopt means painted as
        // usual.
        std::vector<Step> steps; // on three rows "0", "1", "2" of the ranking list
        std::vector<Probe> probes;
    } cases[] = {
        {"never coloured: painted as usual",
         {},
         {{kRankList, 0, 0, {}}, {kRankList, 2, kGrade, {}}}},
        {"a grade cell on the list's background",
         {colour(kRankList, 1, kGrade, kBlue)},
         {{kRankList, 1, kGrade, on(kBlue)},
          {kRankList, 1, kGrade - 1, kPlain},
          {kRankList, 2, 0, kPlain},
          {kMiningList, 0, 1, {}}}},
        {"a given background",
         {colour(kRankList, 0, 3, kRed, kYellow)},
         {{kRankList, 0, 3, CellPaint{kRed, kYellow}}}},
        {"the later colours of a cell",
         {colour(kRankList, 0, kGrade, kRed), colour(kRankList, 0, kGrade, kOrange)},
         {{kRankList, 0, kGrade, on(kOrange)}}},
        {"the list's own colours take a cell's away",
         {colour(kRankList, 0, kGrade, kRed), colour(kRankList, 0, kGrade, kOwn.text)},
         {{kRankList, 0, kGrade, kPlain}}},
        {"cells outside the list ignored",
         {colour(kRankList, 3, 0, kRed), colour(kRankList, 0, 13, kRed),
          colour(kRankList, -1, 0, kRed), colour(kRankList, 0, -1, kRed)},
         {{kRankList, 0, 0, {}}, {kRankList, 2, 12, {}}}},
        {"texts written keep the colours",
         {colour(kRankList, 2, kGrade, kBlue),
          [](Ui& target) {
              target.SetListCellText(kRankList, 2, kGrade, Gbk("一般"));
              target.SetListRowTexts(kRankList, 2, 0, {"x", "y"});
          }},
         {{kRankList, 2, kGrade, on(kBlue)}}},
        {"appended rows come plain",
         {colour(kRankList, 2, kGrade, kBlue),
          [](Ui& target) { target.ListAppendRows(kRankList, {{"3"}}); }},
         {{kRankList, 2, kGrade, on(kBlue)}, {kRankList, 3, kGrade, kPlain}}},
        {"deleted rows take their colours",
         {colour(kRankList, 0, kGrade, kRed), colour(kRankList, 2, kGrade, kBlue),
          [](Ui& target) { target.ListDeleteRow(kRankList, 0); }},
         {{kRankList, 0, kGrade, kPlain}, {kRankList, 1, kGrade, on(kBlue)}}},
        {"scattered deletion",
         {colour(kRankList, 1, kGrade, kRed), colour(kRankList, 2, kGrade, kBlue),
          [](Ui& target) {
              // Deleting rows 0 and 2 of three leaves only old row 1, now row 0 with its red; row
              // 1 is then outside the list.
              target.ListDeleteRows(kRankList, {0, 2});
          }},
         {{kRankList, 0, kGrade, on(kRed)}, {kRankList, 1, kGrade, {}}}},
        {"a reorder moves them with their rows",
         {colour(kRankList, 0, kGrade, kRed), colour(kRankList, 1, 2, kOrange),
          [](Ui& target) {
              // New row 0 is old row 2, row 1 old row 0 (red grade) and row 2 old row 1 (orange in
              // column 2).
              target.ListReorderRows(kRankList, {2, 0, 1});
          }},
         {{kRankList, 1, kGrade, on(kRed)},
          {kRankList, 2, 2, on(kOrange)},
          {kRankList, 0, kGrade, kPlain}}},
        {"clearing removes them",
         {colour(kRankList, 0, kGrade, kRed),
          [](Ui& target) {
              target.ListClear(kRankList);
              target.ListAppendRows(kRankList, {{"0"}, {"1"}});
          }},
         {{kRankList, 0, kGrade, {}}, {kRankList, 1, 0, {}}}},
        {"replacing the rows removes them",
         {colour(kRankList, 0, kGrade, kRed),
          [](Ui& target) { target.ListReplaceRows(kRankList, {{"9"}}); }},
         {{kRankList, 0, kGrade, {}}}},
        {"each list its own colours",
         {colour(kMiningList, 0, 1, kGreen), colour(kMiningList, 0, 2, kLightBlue)},
         {{kMiningList, 0, 1, on(kGreen)},
          {kMiningList, 0, 2, on(kLightBlue)},
          {kMiningList, 0, 0, kPlain},
          {kRankList, 0, 1, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening the Analysis window gives a fresh rank list with no colours from the previous
        // case.
        ui.CloseWindow(WindowId::Analysis); // fresh lists, never coloured
        ui.OpenWindow(WindowId::Analysis);
        // The mining list is not in that window; replacing its rows leaves it one row and, as the
        // replacing case shows, no cell colours.
        ui.ListReplaceRows(kMiningList, {{"0"}});
        ui.ListAppendRows(kRankList, {{"0"}, {"1"}, {"2"}});
        // The own colours are given again every case because the rank list was just rebuilt.
        GiveOwnColours(ui, kRankList, kOwn);
        GiveOwnColours(ui, kMiningList, kOwn);
        for (const Step& step : c.steps)
            step(ui);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(PaintOf(ui, p.list, p.row, p.column), p.paint)
                << p.list.name << " " << p.row << "," << p.column;
        }
    }
}

// Colours are tied to the list instance: writes to a closed list vanish and a reopened list starts
// with none.
TYPED_TEST(UiContract, AClosedListIgnoresColoursAndOpensAgainUncoloured) {
    auto& ui = this->ui;
    constexpr int kGrade = ranking_window::rank_columns::kGrade;
    ui.ListAppendRows(kRankList, {{"0"}, {"1"}});
    ui.SetCellColour(kRankList, 1, kGrade, colours::kRed, std::nullopt);
    ui.CloseWindow(WindowId::Analysis);
    // The rank list is closed, so this colour goes nowhere.
    ui.SetCellColour(kRankList, 0, kGrade, colours::kBlue, std::nullopt);
    // A closed list has no cells, so every cell reads nullopt.
    EXPECT_EQ(PaintOf(ui, kRankList, 0, kGrade), std::nullopt);

    ui.OpenWindow(WindowId::Analysis);
    ui.ListAppendRows(kRankList, {{"0"}, {"1"}});
    // The red set on row 1 before closing did not survive the rebuild.
    EXPECT_EQ(PaintOf(ui, kRankList, 1, kGrade), std::nullopt);
    // The new list takes colours like the first one did.
    ui.SetCellColour(kRankList, 1, kGrade, colours::kOrange, std::nullopt);
    const std::optional<CellPaint> paint = PaintOf(ui, kRankList, 1, kGrade);
    ASSERT_TRUE(paint.has_value());
    EXPECT_EQ(paint->text, colours::kOrange);
    // Row 0 reads as plain: black text on the same background the coloured cell got, as no own
    // colours were given in this test.
    EXPECT_EQ(PaintOf(ui, kRankList, 0, kGrade), (CellPaint{colours::kBlack, paint->background}));
}

// ListColouredCells lists only cells with colours of their own, at their current rows, sorted by
// row.
TYPED_TEST(UiContract, ColouredCellsAreReadWithTheirRowsAsTheyMoved) {
    auto& ui = this->ui;
    constexpr int kGrade = ranking_window::rank_columns::kGrade;
    constexpr int kKeyword = ranking_window::rank_columns::kKeyword;
    constexpr ListPalette kOwn{Rgb(0x1f, 0x2d, 0x3d), Rgb(0xf7, 0xfa, 0xff)};
    ui.ListAppendRows(kRankList, {{"0"}, {"1"}, {"2"}, {"3"}});
    EXPECT_TRUE(ui.ListColouredCells(kRankList).empty());
    GiveOwnColours(ui, kRankList, kOwn);
    ui.SetCellColour(kRankList, 1, kGrade, colours::kRed, std::nullopt);
    ui.SetCellColour(kRankList, 3, kKeyword, colours::kWhite, colours::kGreen);
    ui.SetCellColour(kRankList, 2, kGrade, colours::kBlue, std::nullopt);
    // Setting the list's own text and background returns the cell to uncoloured, so row 2 drops
    // out of the result.
    ui.SetCellColour(kRankList, 2, kGrade, kOwn.text, kOwn.background); // back to the list's own
    ui.SetCellColour(kRankList, 0, kGrade, colours::kOrange, std::nullopt);
    // Trace: after reversing, rows are old 3 (white on green), old 2 (none), old 1 (red), old 0
    // (orange); deleting row 2 removes the red, leaving old 0 at row 2.
    ui.ListReorderRows(kRankList, {3, 2, 1, 0});
    ui.ListDeleteRows(kRankList, {2});
    EXPECT_EQ(ui.ListColouredCells(kRankList),
              (std::vector<ColouredCell>{{0, kKeyword, colours::kWhite, colours::kGreen},
                                         {2, kGrade, colours::kOrange, std::nullopt}}));
    ui.ListClear(kRankList);
    EXPECT_TRUE(ui.ListColouredCells(kRankList).empty());
}

// Position stays within 0..maximum and a negative maximum reads 0; a later lower maximum pulls the
// position down (80 under 50 reads 50), a higher one does not raise it (0 stays 0 under 100).
TYPED_TEST(UiContract, ProgressPositionIsHeldInsideTheRange) {
    auto& ui = this->ui;
    const ControlId bar = main_window::kFetchProgress;
    const struct {
        int maximum;
        int position;
        int laterMaximum; // set after the position: a lower one holds the position at its end
        int readMaximum;
        int readPosition;
    } cases[] = {
        {10, 4, 10, 10, 4},    {10, 15, 10, 10, 10}, {10, -3, 10, 10, 0},
        {0, 5, 0, 0, 0},       {-4, 2, -4, 0, 0},    {250, 250, 250, 250, 250},
        {100, 80, 50, 50, 50}, {100, 30, 0, 0, 0},   {0, 0, 100, 100, 0},
    };
    for (const auto& c : cases) {
        ui.SetProgressMaximum(bar, c.maximum);
        ui.SetProgressPosition(bar, c.position);
        ui.SetProgressMaximum(bar, c.laterMaximum);
        EXPECT_EQ(ui.ProgressMaximum(bar), c.readMaximum) << c.maximum << " " << c.position;
        EXPECT_EQ(ui.ProgressPosition(bar), c.readPosition) << c.maximum << " " << c.position;
    }
}

// While its window is closed a list behaves as absent: writes do nothing and reads give the empty
// value of each query.
TYPED_TEST(UiContract, ClosedWindowReadsEmptyAndIgnoresWrites) {
    auto& ui = this->ui;
    ui.ListAppendRows(kRankList, {{"1", Gbk("连衣裙")}, {"2", Gbk("半身裙")}});
    ui.SetListSelectedRow(kRankList, 1);
    ui.CloseWindow(WindowId::Analysis);
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_FALSE(ui.IsWindowVisible(WindowId::Analysis));
    EXPECT_EQ(ui.WindowTitle(WindowId::Analysis), "");

    // Every write is ignored...
    ui.SetListCellText(kRankList, 0, 1, "x");
    ui.SetListRowTexts(kRankList, 0, 0, {"x", "y"});
    ui.SetListColumnTitle(kRankList, 1, "x");
    ui.ListReorderRows(kRankList, {1, 0});
    ui.ListDeleteRows(kRankList, {0});
    ui.ListDeleteRow(kRankList, 0);
    ui.ListReplaceRows(kRankList, {{"x"}});
    ui.ListClear(kRankList);
    ui.SetListSelectedRow(kRankList, 0);
    // The append calls answer -1 instead of a row index when no list exists.
    EXPECT_EQ(ui.ListAppendRow(kRankList), -1);
    EXPECT_EQ(ui.ListAppendRows(kRankList, {{"x"}}), -1);
    EXPECT_EQ(ui.ListAppendRowWith(kRankList, {"x"}), -1);
    // ...and every read is empty.
    EXPECT_EQ(ui.ListRowCount(kRankList), 0);
    // Even the column count reads 0, since the list itself is gone, not just its rows.
    EXPECT_EQ(ui.ListColumnCount(kRankList), 0);
    EXPECT_EQ(ui.ListCellText(kRankList, 0, 1), "");
    EXPECT_EQ(ui.ListSelectedRow(kRankList), -1);
    EXPECT_EQ(ui.ListSelectedRows(kRankList), Indexes{});
    EXPECT_EQ(ui.ListRows(kRankList), Rows{});
    EXPECT_EQ(ui.ListColumnTexts(kRankList, 1), Texts{});
    EXPECT_EQ(ui.ListColumnTitle(kRankList, 1), "");
    EXPECT_EQ(ui.ListColumnWidth(kRankList, 1), 0);

    // Opened again, it is built afresh: an empty list with the layout's columns.
    ui.OpenWindow(WindowId::Analysis);
    // The rows appended before closing, and all ignored writes, left nothing: the list is rebuilt
    // empty with the layout's titles.
    EXPECT_EQ(ui.ListRowCount(kRankList), 0);
    EXPECT_EQ(ui.ListColumnCount(kRankList), ranking_window::rank_columns::kCount);
    EXPECT_EQ(ui.ListColumnTitle(kRankList, 1), Gbk("关键词"));

    // Closing MainWindow ends the program: the ranking window goes with it, and MainWindow's
    // controls read empty too.
    ui.CloseWindow(WindowId::Main);
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Main));
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_EQ(ui.GetText(main_window::kDelayBox), "");
    ui.SetText(main_window::kDelayBox, "1");
    EXPECT_EQ(ui.GetText(main_window::kDelayBox), "");
    EXPECT_EQ(ui.ComboItemCount(main_window::kDepthCombo), 0);
    EXPECT_FALSE(ui.IsChecked(main_window::kBroadModeRadio));
    ui.SetProgressMaximum(main_window::kFetchProgress, 10);
    EXPECT_EQ(ui.ProgressMaximum(main_window::kFetchProgress), 0);
    EXPECT_EQ(ui.ListRowCount(kMiningList), 0);
}

TYPED_TEST(UiContract, WindowIsCreatedOnceWhileOpen) {
    auto& ui = this->ui;
    int created = 0;
    // The sink counts only the Analysis window's Created event from the source named
    // "AnalysisWindow", ignoring any other event.
    ui.SetEventSink(
        [&](WindowId window, std::string_view source, EventKind event, const EventArgs&) {
            if (window == WindowId::Analysis && source == "AnalysisWindow" &&
                event == EventKind::Created)
                ++created;
        });
    // The fixture already opened Analysis, so this call must not build it again or send Created.
    ui.OpenWindow(WindowId::Analysis); // already open: brought to the front only
    EXPECT_EQ(created, 0);
    ui.CloseWindow(WindowId::Analysis);
    ui.OpenWindow(WindowId::Analysis);
    // Only the reopen after a close builds the window, giving one Created event.
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(ui.IsWindowVisible(WindowId::Analysis));
    EXPECT_TRUE(ui.IsWindowEnabled(WindowId::Analysis));
    // Hiding and disabling leave the window open; showing and enabling bring it back as it was.
    ui.ShowWindow(WindowId::Analysis, false);
    ui.EnableWindow(WindowId::Analysis, false);
    EXPECT_FALSE(ui.IsWindowVisible(WindowId::Analysis));
    EXPECT_FALSE(ui.IsWindowEnabled(WindowId::Analysis));
    ui.ShowWindow(WindowId::Analysis, true);
    ui.EnableWindow(WindowId::Analysis, true);
    EXPECT_TRUE(ui.IsWindowVisible(WindowId::Analysis));
    EXPECT_TRUE(ui.IsWindowEnabled(WindowId::Analysis));
}

TYPED_TEST(UiContract, ClipboardRoundTripsGbkText) {
    auto& ui = this->ui;
    // Clipboard text is given and read as GBK, with CR LF line breaks kept as they were.
    ui.SetClipboardText(Gbk("北京\r\n上海"));
    EXPECT_EQ(ui.ClipboardText(), Gbk("北京\r\n上海"));
}

} // namespace
} // namespace dalmiro::test
