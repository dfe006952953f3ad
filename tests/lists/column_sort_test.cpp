// Header clicks on the three lists through the binding table: the direction of each list, rows
// moving whole (hidden and sequence-number columns and cell colours with them), and the refusal
// while a run writes the list.
#include "app/run_texts.h"
#include "support/colour_print.h"
#include "support/list_commands_fixture.h"

namespace dalmiro::test {
namespace {

namespace mc = mw::mining_columns;
namespace rc = mw::region_columns;
namespace kc = rw::rank_columns;

// One header click on a filled list. Column 0 of each row in `rows` must hold the row's own index
// ("0", "1", ...), because the test reads `numbersAfter` back as indexes into `rows`; a case with
// other numbers there would pick the wrong rows or fail in stoi.
struct HeaderCase {
    const char* name;
    ControlId list;
    int column;
    Table rows;
    Strings numbersAfter; // column 0 of every row after one click: the row's earlier index
};

// Traced for the first case: ascending impressions 5, 1, 5, 1 place the later 1 before the earlier
// one and the later 5 after the earlier one, giving 3, 1, 0, 2. The region case's 2, 0, 1, 3 is
// that same order read from its end.
const HeaderCase kHeaderCases[] = {
    {"mining list ascending: the two 1s swap, the two 5s keep their order",
     mw::kMiningList,
     mc::kImpressions,
     {{"0", "a", "5"}, {"1", "b", "1"}, {"2", "c", "5"}, {"3", "d", "1"}},
     {"3", "1", "0", "2"}},
    {"region list descending",
     mw::kRegionList,
     rc::kHeat,
     {{"0", "a", "5"}, {"1", "b", "1"}, {"2", "c", "5"}, {"3", "d", "1"}},
     {"2", "0", "1", "3"}},
    {"ranking list ascending by numbers, not texts",
     rw::kRankList,
     kc::kRank,
     {{"0", "a", "", "10"}, {"1", "b", "", "9"}, {"2", "c", "", "100"}},
     {"1", "0", "2"}},
    {"0.00000001 equals 0: the 0 goes after it",
     mw::kMiningList,
     mc::kClickRate,
     {{"0", "a", "", "", "0.00000001"}, {"1", "b", "", "", "0"}},
     {"0", "1"}},
    {"the keyword header of the mining list keeps the order",
     mw::kMiningList,
     mc::kKeyword,
     {{"0", "连衣裙"}, {"1", "半身裙"}, {"2", "衬衫"}},
     {"0", "1", "2"}},
    {"a column the list does not have changes nothing",
     mw::kRegionList,
     rc::kCount,
     {{"0", "a", "1"}, {"1", "b", "2"}},
     {"0", "1"}},
    {"an empty list stays empty", mw::kMiningList, mc::kBid, {}, {}},
    {"one row stays", mw::kRegionList, rc::kHeat, {{"0", "a", "3"}}, {"0"}},
};

// Adds the gtest parameter to ListCommandsTest, which supplies `h`, Fill, ClickHeader, Column and
// Rows.
class HeaderClickTest : public ListCommandsTest,
                        public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderClickTest, OrdersTheRowsInTheListsDirection) {
    const HeaderCase& c = GetParam();
    Fill(c.list, c.rows);
    ClickHeader(c.list, c.column);
    EXPECT_EQ(Column(c.list, 0), c.numbersAfter);
    // Every row moved whole.
    Table expected;
    // Looks up each number in the original rows, so `expected` holds the whole earlier rows in the
    // new order; a sort that moved only the key column would fail the next check.
    for (const std::string& number : c.numbersAfter)
        expected.push_back(c.rows[static_cast<std::size_t>(std::stoi(number))]);
    EXPECT_EQ(Rows(c.list), expected);
    // No run is active here, so a click must sort silently.
    EXPECT_TRUE(h.ui.Messages().empty());
}

// Names the instances by index because the case names hold spaces and punctuation, which gtest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Lists, HeaderClickTest, ::testing::ValuesIn(kHeaderCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// The rows are not in name order, yet the first click gives their exact reverse and the second
// restores them; this header flips the order instead of sorting by name.
TEST_F(ListCommandsTest, TheRegionNameHeaderReversesTheRowsOnEveryClick) {
    Fill(mw::kRegionList, {{"1", "浙江", "3"}, {"2", "江苏", "2"}, {"3", "广东", "1"}});
    ClickHeader(mw::kRegionList, rc::kName);
    EXPECT_EQ(Column(mw::kRegionList, rc::kName), (Strings{"广东", "江苏", "浙江"}));
    ClickHeader(mw::kRegionList, rc::kName);
    EXPECT_EQ(Column(mw::kRegionList, rc::kName), (Strings{"浙江", "江苏", "广东"}));
}

TEST_F(ListCommandsTest, ASortKeepsKeywordIdsAndColoursWithTheirKeywords) {
    // Each row gets kc::kCount cells, so the hidden keyword-id column exists. The ranks 7, 2, 5
    // sort ascending to rows 1, 2, 0, which the keyword and id checks expect.
    Table rows(3, Strings(kc::kCount));
    const char* keywords[] = {"连衣裙", "半身裙", "衬衫"};
    const char* ranks[] = {"7", "2", "5"};
    for (int i = 0; i < 3; ++i) {
        rows[i][kc::kNumber] = std::to_string(i + 1);
        rows[i][kc::kKeyword] = keywords[i];
        rows[i][kc::kRank] = ranks[i];
        rows[i][kc::kKeywordId] = std::to_string(9000 + i);
        rows[i][kc::kGrade] = "神词";
    }
    Fill(rw::kRankList, rows);
    // Row 0's grade is red, as a grade colours it.
    h.ui.SetCellColour(rw::kRankList, 0, kc::kGrade, colours::kRed, std::nullopt);

    // Red was set on row 0, which holds rank 7 and so ends at position 2.
    ClickHeader(rw::kRankList, kc::kRank);

    EXPECT_EQ(Column(rw::kRankList, kc::kKeyword), (Strings{"半身裙", "衬衫", "连衣裙"}));
    EXPECT_EQ(Column(rw::kRankList, kc::kKeywordId), (Strings{"9001", "9002", "9000"}));
    const std::optional<CellPaint> red = CellPaint{colours::kRed, colours::kWhite};
    const std::optional<CellPaint> plain = CellPaint{colours::kBlack, colours::kWhite};
    EXPECT_EQ(h.ui.ListCellPaint(rw::kRankList, 2, kc::kGrade), red);
    // Position 0 now holds the row that had no colour set, so it must show the plain paint rather
    // than keep the red.
    EXPECT_EQ(h.ui.ListCellPaint(rw::kRankList, 0, kc::kGrade), plain);
}

TEST_F(ListCommandsTest, AHeaderClickWhileARunWritesTheListIsRefusedInOneLine) {
    // Keys that a sort in the list's direction would swap.
    const Table ascending = {{"1", "a", "9"}, {"2", "b", "1"}};
    // The region list sorts descending (see the heat case above), so its keys must be ascending
    // for a sort to swap them.
    const Table descending = {{"1", "a", "1"}, {"2", "b", "9"}};
    // `rows` refers to the two tables above, which outlive the array.
    const struct {
        ControlId list;
        RunKind run;
        const Table& rows;
    } cases[] = {
        {rw::kRankList, RunKind::Analysis, ascending},
        {rw::kRankList, RunKind::Rerank, ascending},
        {mw::kMiningList, RunKind::Metrics, ascending},
        {mw::kMiningList, RunKind::AutoMining, ascending},
        {mw::kMiningList, RunKind::Removal, ascending},
        {mw::kRegionList, RunKind::CityCount, descending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RunName(c.run));
        // Each case starts from an empty list holding only its two rows.
        h.ui.ListClear(c.list);
        Fill(c.list, c.rows);
        // The run must start, or the refusal could not be tested; its handle stays in scope
        // through the click.
        const RunHandle run = h.state.runs.Start(c.run);
        ASSERT_TRUE(run);
        // Counts the messages first, so the check below sees exactly one new line.
        const std::size_t shown = h.ui.Messages().size();

        ClickHeader(c.list, 2);

        // Column 2 is the sort key in every case; "1", "2" unchanged means the refusal left the
        // rows as they were.
        EXPECT_EQ(Column(c.list, 0), (Strings{"1", "2"}));
        ASSERT_EQ(h.ui.Messages().size(), shown + 1);
        EXPECT_EQ(h.ui.Messages().back().text, BusyLine({.kind = c.run}));
    }
    // A run that writes another list is no reason to refuse.
    const RunHandle run = h.state.runs.Start(RunKind::Metrics);
    ClickHeader(mw::kRegionList, 2);
    EXPECT_EQ(Column(mw::kRegionList, 0), (Strings{"2", "1"}));
}

} // namespace
} // namespace dalmiro::test
