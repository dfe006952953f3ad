// "极速" through the binding table against the substitute services: its two passes, the rows and
// their figures, the numbering that goes on across runs and "清空数据", the pauses, and the end.
#include "mining_fixture.h"

#include "app/figure_texts.h"
#include "app/notice_texts.h"
#include "mining_tab/mining_texts.h"

namespace dalmiro::test {
namespace {

namespace texts = mining_texts;
using Strings = std::vector<std::string>;

// The result row FiguresOf gives the word at `position` of its reply, numbered `number`.
std::vector<std::string> FastRow(int number, const std::string& word, int position) {
    const sim::SimRelatedWord figures = FiguresOf(word, position);
    std::vector<std::string> row(columns::kCount);
    row[columns::kNumber] = std::to_string(number);
    row[columns::kKeyword] = word;
    row[columns::kImpressions] = figures.pv;
    row[columns::kClickRate] = figures.ctr;
    row[columns::kConversionRate] = figures.cvr;
    row[columns::kBid] = figures.avgPriceYuan;
    row[columns::kPlatformMultiple] = "12.5"; // 2.5 × 4 ÷ 0.8
    row[columns::kTrafficValue] = figures.competition;
    return row;
}

class FastMiningTest : public MiningTest {
  protected:
    void SetUp() override { SignIn(); }

    // The seed's completions c1 and c2 and the related words of each: w2 comes twice; the second
    // pass asks about w1, w2 and w3, and w4 and w5 (which it adds) are not asked about in turn.
    void TwoLevels() {
        server.Data().SetSuggestions("种子", {Suggestion("c", "1"), Suggestion("c2", "")});
        Figures("c1", {"w1", "w2"});
        Figures("c2", {"w2", "w3"});
        Figures("w1", {"w4"});
        Figures("w2", {});
        Figures("w3", {"w1", "w5"});
        Figures("w4", {"never"});
        Figures("w5", {"never"});
    }

    void ExpectDone() {
        ASSERT_EQ(ui.Messages().size(), 1u);
        const ShownMessage shown = ui.Messages()[0];
        EXPECT_EQ(GbkToUtf8(shown.text), texts::kFastMiningDone);
        EXPECT_EQ(GbkToUtf8(shown.caption), notice_texts::kCaption);
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        EXPECT_EQ(shown.owner, std::nullopt);
    }
};

TEST_F(FastMiningTest, TheFirstRunNumbersFromZeroAndGoesTwoLevelsDeep) {
    TwoLevels();
    FastMine("种子");

    EXPECT_EQ(Rows(kMiningList), (std::vector<std::vector<std::string>>{
                                     FastRow(0, "w1", 0), FastRow(1, "w2", 1), FastRow(2, "w3", 1),
                                     FastRow(3, "w4", 0), FastRow(4, "w5", 1)}));
    EXPECT_EQ(AskedAbout(kSuggestPath), (Strings{"种子"}));
    // The completions only serve as queries; the second pass asks about the first pass's words.
    EXPECT_EQ(AskedAbout(kFiguresPath), (Strings{"c1", "c2", "w1", "w2", "w3"}));
    EXPECT_EQ(GbkToUtf8(ui.ListColumnTitle(kMiningList, columns::kTrafficValue)),
              texts::kCompetitionTitle);
    EXPECT_EQ(state.mining.fastSecondPassCount, 3);
    EXPECT_EQ(state.mining.fastWords, (std::vector<Text>{"w1", "w2", "w3", "w4", "w5"}));
    // One pause of a millisecond after each request to the back office.
    EXPECT_EQ(clock->Waits(), std::vector<std::int32_t>(5, 1000));
    ExpectDone();
    EXPECT_TRUE(IndexInStep());
}

TEST_F(FastMiningTest, NumberingGoesOnAcrossRunsAndClearing) {
    server.Data().SetSuggestions("一", {Suggestion("q1")});
    Figures("q1", {"x1", "x2"});
    Figures("x1", {});
    Figures("x2", {});
    FastMine("一");
    ASSERT_EQ(Keywords(kMiningList), (Strings{"x1", "x2"}));

    Choose(kClearMiningMenu);
    EXPECT_EQ(GbkToUtf8(ui.ListColumnTitle(kMiningList, columns::kTrafficValue)),
              texts::kCompetitionTitle)
        << "the title stays";
    server.ForgetRequests();
    server.Data().SetSuggestions("二", {Suggestion("q2")});
    Figures("q2", {"y1", "x1"});
    Figures("y1", {});
    FastMine("二");

    const auto rows = Rows(kMiningList);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][columns::kNumber], "2");
    EXPECT_EQ(rows[0][columns::kKeyword], "y1");
    EXPECT_EQ(rows[1][columns::kNumber], "3");
    EXPECT_EQ(rows[1][columns::kKeyword], "x1") << "x1 is new to the emptied list";
    // The word list lives as long as the program: the second pass walks it from its first entry,
    // as far as the list's row count.
    EXPECT_EQ(AskedAbout(kFiguresPath), (Strings{"q2", "x1", "x2"}));
    EXPECT_EQ(state.mining.fastRowCounter, 4);
}

TEST_F(FastMiningTest, RowsAlreadyListedStayAndTheSecondPassVisitsOnlyFastWords) {
    // Rows of an earlier automatic run or import.
    for (const char* word : {"旧1", "旧2", "旧3"})
        ui.AddListRow(kMiningList, {"1", Gbk(word)});
    server.Data().SetSuggestions("种子", {Suggestion("c1")});
    server.Data().SetRelatedWordFigures(
        "c1", {Figure("旧2", "9", "9", "9"), FiguresOf("n1", 1), FiguresOf("n2", 2)});
    Figures("n1", {"n3"});
    Figures("n2", {});
    Figures("n3", {"never"});
    FastMine("种子");

    EXPECT_EQ(Keywords(kMiningList), (Strings{"旧1", "旧2", "旧3", "n1", "n2", "n3"}));
    EXPECT_EQ(Rows(kMiningList)[1],
              (std::vector<std::string>{"1", "旧2", "", "", "", "", "", "", "", ""}))
        << "a listed word's figures are not written";
    // Five rows after the first pass, but only two fast words: the second pass stops there, and
    // n3, which it adds, is not asked about.
    EXPECT_EQ(state.mining.fastSecondPassCount, 5);
    EXPECT_EQ(AskedAbout(kFiguresPath), (Strings{"c1", "n1", "n2"}));
    ExpectDone();
    EXPECT_TRUE(IndexInStep());
}

TEST_F(FastMiningTest, AZeroOrMissingAveragePriceShowsTheNoRatioMark) {
    server.Data().SetSuggestions("种子", {Suggestion("c1")});
    server.Data().SetRelatedWordFigures(
        "c1",
        {Figure("a", "1", "1", "3"), Figure("b", "2.5", "4", "0"), Figure("c", "2.5", "4", "")});
    for (const char* word : {"a", "b", "c"})
        Figures(word, {});
    FastMine("种子");
    EXPECT_EQ(Rows(kMiningList).size(), 3u);
    std::vector<std::string> multiples;
    for (const auto& row : Rows(kMiningList))
        multiples.push_back(row[columns::kPlatformMultiple]);
    const std::string mark(figure_texts::kNoRatio);
    EXPECT_EQ(multiples, (Strings{"0.3", mark, mark}));
}

TEST_F(FastMiningTest, ClosingTheWindowEndsTheRunAtItsNextStepWithoutAMessage) {
    TwoLevels();
    ui.RunWhen([&] { return Received(kFiguresPath, "c1"); }, [&] { state.runs.StopAll(); });
    FastMine("种子");
    EXPECT_EQ(AskedAbout(kFiguresPath), (Strings{"c1"}));
    EXPECT_EQ(Keywords(kMiningList), (Strings{"w1", "w2"}));
    EXPECT_TRUE(ui.Messages().empty());
}

class FastMiningSignedOutTest : public MiningTest {};

TEST_F(FastMiningSignedOutTest, WithoutSigningInItEndsWithTheSignInLine) {
    server.Data().SetSuggestions("种子", {Suggestion("c1"), Suggestion("c2")});
    FastMine("种子");
    EXPECT_EQ(ui.ListRowCount(kMiningList), 0);
    EXPECT_EQ(AskedAbout(kFiguresPath), (Strings{"c1", "c2"}));
    EXPECT_EQ(MessageTexts(), (Strings{std::string(notice_texts::kSignIn)}));
}

} // namespace
} // namespace dalmiro::test
