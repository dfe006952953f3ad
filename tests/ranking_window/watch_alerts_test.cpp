// A watch's places and alerts: which keywords a rule tells after a run and in what words, how a
// look-up's ads become a place, how the history records a place and reads it back, and the
// previous places of a watch's first run from a real history file, recorded by "开始查询" and
// "重查排名" against the substitute back office.
#include "ranking_window/watch_alerts.h"

#include "history/history_store.h"
#include "ranking_window/analysis_fixture.h"
#include "support/list_commands_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dalmiro::test {
namespace {

// The helpers build the three kinds of place: a rank in the ads, answered but not among the ads,
// and no answer at all.
WatchPlace At(const char* keyword, int rank) {
    return {Gbk(keyword), true, rank};
}
WatchPlace Out(const char* keyword) {
    return {Gbk(keyword), true, std::nullopt};
}
WatchPlace NoAnswer(const char* keyword) {
    return {Gbk(keyword), false, std::nullopt};
}

// A recorded ranking row of the keyword whose figures are the bid and these.
HistoryRow RecordedRow(const Text& keyword, std::vector<Text> figures) {
    // Recorded ranking rows hold the bid first, so the rank text given is the second figure, the
    // one RecordedRank reads.
    HistoryRow row;
    row.keyword = keyword;
    row.figures = {"0.35"};
    row.figures.insert(row.figures.end(), figures.begin(), figures.end());
    return row;
}

// Converts alert lines to UTF-8 so expected lines can be written as plain literals.
std::vector<std::string> Utf8(const std::vector<Text>& lines) {
    std::vector<std::string> utf8;
    for (const Text& line : lines)
        utf8.push_back(GbkToUtf8(line));
    return utf8;
}

TEST(WatchAlertLinesTest, EachRuleAlertsWhenTheKeywordFallsPastIt) {
    // A rule is built from a fall of at least K places (0 turns it off), an alert on leaving the
    // ads, and an optional place P whose crossing is told.
    const WatchRule fall3{3, false, std::nullopt};
    const WatchRule leaving{0, true, std::nullopt};
    const WatchRule below10{0, false, 10};
    const WatchRule all{3, true, 5};
    const std::string fell = "连衣裙：第 3 名 → 第 6 名";
    const std::string left = "连衣裙：第 3 名 → 不在广告位";
    const struct {
        const char* name;
        WatchRule rule;
        std::vector<WatchPlace> previous;
        WatchPlace current;
        std::vector<std::string> lines;
    } cases[] = {
        {"falls by K", fall3, {At("连衣裙", 3)}, At("连衣裙", 6), {fell}},
        {"falls by less than K", fall3, {At("连衣裙", 3)}, At("连衣裙", 5), {}},
        {"rises", fall3, {At("连衣裙", 6)}, At("连衣裙", 3), {}},
        {"falls, the fall off", {0, true, std::nullopt}, {At("连衣裙", 3)}, At("连衣裙", 60), {}},
        {"leaves the ads, by the fall alone", fall3, {At("连衣裙", 3)}, Out("连衣裙"), {}},
        {"leaves the ads", leaving, {At("连衣裙", 3)}, Out("连衣裙"), {left}},
        {"stays out of the ads", leaving, {Out("连衣裙")}, Out("连衣裙"), {}},
        {"enters the ads", all, {Out("连衣裙")}, At("连衣裙", 40), {}},
        {"crosses P",
         below10,
         {At("连衣裙", 10)},
         At("连衣裙", 11),
         {"连衣裙：第 10 名 → 第 11 名"}},
        {"falls to P", below10, {At("连衣裙", 7)}, At("连衣裙", 10), {}},
        {"stays below P", below10, {At("连衣裙", 15)}, At("连衣裙", 15), {}},
        {"falls further below P", below10, {At("连衣裙", 12)}, At("连衣裙", 30), {}},
        {"newly listed below P", below10, {Out("连衣裙")}, At("连衣裙", 15), {}},
        {"leaves the ads from P", below10, {At("连衣裙", 3)}, Out("连衣裙"), {left}},
        {"leaves the ads from below P", below10, {At("连衣裙", 12)}, Out("连衣裙"), {}},
        {"several rules, one line", all, {At("连衣裙", 3)}, At("连衣裙", 6), {fell}},
        {"no previous place", all, {At("半身裙", 1)}, At("连衣裙", 60), {}},
        {"no answer before", all, {NoAnswer("连衣裙")}, At("连衣裙", 60), {}},
        {"no answer now", all, {At("连衣裙", 3)}, NoAnswer("连衣裙"), {}},
    };
    // Each case has one current place, so at most one line can come out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<WatchPlace> current{c.current};
        EXPECT_EQ(Utf8(WatchAlertLines(c.rule, c.previous, current)), c.lines);
    }
}

TEST(WatchAlertLinesTest, LinesFollowTheCurrentRunOnceAKeyword) {
    const WatchRule rule;
    // 半身裙's last previous place (8) counts: from there it fell one place only.
    const std::vector<WatchPlace> previous{At("连衣裙", 1), At("半身裙", 2), At("T恤", 3),
                                           At("半身裙", 8)};
    // T恤 appears twice in the current run, yet it is told once, from its first current place, in
    // the current run's order.
    const std::vector<WatchPlace> current{At("T恤", 10), At("连衣裙", 9), At("半身裙", 9),
                                          Out("T恤")};
    EXPECT_EQ(Utf8(WatchAlertLines(rule, previous, current)),
              (std::vector<std::string>{"T恤：第 3 名 → 第 10 名", "连衣裙：第 1 名 → 第 9 名"}));
    // Without previous places nothing is told.
    EXPECT_TRUE(WatchAlertLines(rule, {}, current).empty());
}

TEST(WatchPlaceTest, ALookUpsAdsGiveThePlace) {
    const std::vector<Text> ads{"11", "42", "12", "42", "13"};
    // The ad id "42" stands at index 1 and index 3; the last one counts, giving place 4, since
    // places count from 1.
    EXPECT_EQ(LookedUpPlace(Gbk("连衣裙"), ads, "42"), At("连衣裙", 4)) << "the last one counts";
    EXPECT_EQ(LookedUpPlace(Gbk("连衣裙"), ads, "43"), Out("连衣裙"));
    EXPECT_EQ(LookedUpPlace(Gbk("连衣裙"), {}, "42"), NoAnswer("连衣裙"))
        << "a reply without a single ad says nothing of the item";
}

TEST(WatchPlaceTest, TheHistoryReadsBackThePlaceItRecorded) {
    const Text keyword = Gbk("连衣裙");
    // Each kind of place turned into its recorded text and read back comes out as the same place.
    for (const WatchPlace& place : {At("连衣裙", 12), Out("连衣裙"), NoAnswer("连衣裙")}) {
        SCOPED_TRACE(RecordedRankText(place));
        EXPECT_EQ(RecordedPlace(RecordedRow(keyword, {RecordedRankText(place)})), place);
    }
    EXPECT_EQ(RecordedRankText(At("连衣裙", 12)), "12");
    EXPECT_EQ(RecordedRankText(Out("连衣裙")), "\\");
    EXPECT_EQ(RecordedRankText(NoAnswer("连衣裙")), "");
    // Texts no place is recorded as, and a row without a rank, are no answer.
    for (const char* text : {"0", "-3", "12x", " 5", "x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RecordedPlace(RecordedRow(keyword, {text})), NoAnswer("连衣裙"));
    }
    EXPECT_EQ(RecordedPlace(RecordedRow(keyword, {})), NoAnswer("连衣裙"));
}

// The ranking window on the substitute back office with history in a file of the test's own.
class WatchHistoryTest : public AnalysisTest {
  protected:
    // Every test in this fixture writes its history to a file in its own temporary folder.
    WatchHistoryTest() { state.history.UseFile(file, OpenHistoryStore); }

    Text Keyword(int row) { return Cell(row, rank_columns::kKeyword); }
    Text ChosenItem() { return ui.ComboItemText(kItemCombo, ui.ComboSelectedIndex(kItemCombo)); }
    // Asks for the last recorded place of a single row's keyword and takes the only entry.
    WatchPlace LastPlace(int row) {
        const std::vector<Text> keywords{Keyword(row)};
        return LastRecordedPlaces(ctx, keywords).at(0);
    }
    // Reads the rank text of the keyword's latest ranking record, or "none" when nothing was
    // recorded for it.
    Text RecordedRank(int row) {
        HistoryStore reader(file);
        const auto rows = reader.RowsOf(HistoryList::Ranking, Keyword(row));
        return rows.empty() ? Text("none") : rows.back().figures.at(1);
    }

    TempFolder folder;
    std::string file = folder.Path("history.sqlite3");
};

TEST_F(WatchHistoryTest, AnalysisRecordsTheRankItFoundThoughTheCellKeepsItsText) {
    const struct {
        const char* name;
        std::vector<std::string> ads;
        bool lookupFails;
        Text recorded;
        Text shown;
    } runs[] = {
        {"among the ads", {OtherAds()[0], ItemId(), OtherAds()[1]}, false, "2", "2"},
        {"not among them", OtherAds(), false, "\\", "2"},
        {"no answer", OtherAds(), true, "", "2"},
        {"among them again", {ItemId()}, false, "1", "1"},
    };
    // Each run checks the rank text recorded for the look-up, "\\" when the item is not among the
    // ads and "" when the look-up fails, against the cell, which keeps its earlier 2 in those two
    // runs.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        Answer(0, run.ads, ExampleWeek());
        if (run.lookupFails)
            server.SetFault(std::string(kLookupPath), sim::Fault::Reset());
        RunAnalysis();
        server.ClearFaults();
        EXPECT_EQ(Cell(0, rank_columns::kRank), run.shown);
        EXPECT_EQ(RecordedRank(0), run.recorded);
        // The place read back from the history equals the place the recorded text stands for.
        EXPECT_EQ(LastPlace(0), RecordedPlace(RecordedRow(Keyword(0), {run.recorded})));
    }
}

TEST_F(WatchHistoryTest, TheFirstRunsPreviousPlacesAreTheLastRowsOfTheChosenItem) {
    // Row 0 is analysed, then re-checked out of the ads; row 1 is analysed and later recorded for
    // another item; "雪纺衫" was recorded for another item only, "防晒衣" never.
    Answer(0, {ItemId()}, ExampleWeek());
    Answer(1, {OtherAds()[0], OtherAds()[1], ItemId()}, ExampleWeek());
    clock->SetTimeOfDay(9, 0, 0);
    RunAnalysis();
    Answer(0, OtherAds(), ExampleWeek());
    clock->SetTimeOfDay(9, 30, 0);
    ui.SelectListRows(kRankList, {0});
    // The re-check of row 0 finds only other ads, so its latest record is out of the ads.
    ui.SelectMenu(kRecheckRankMenu);
    const std::vector<Text> keywords{Keyword(0), Keyword(1), Gbk("雪纺衫"), Gbk("防晒衣")};
    {
        HistoryStore writer(file);
        HistoryRow other = RecordedRow(keywords[1], {"1"});
        other.recordedAt = "2024-05-20 10:00:00";
        other.source = Gbk("开始查询");
        // The extra rows are recorded under another item's name, so they must not count for the
        // chosen item.
        other.item = ChosenItem() + Gbk("（另一件）");
        ASSERT_EQ(writer.Record(HistoryList::Ranking, other), HistoryFault::None);
        other.keyword = keywords[2];
        ASSERT_EQ(writer.Record(HistoryList::Ranking, other), HistoryFault::None);
    }
    ui.CloseWindow(WindowId::Analysis); // the places need nothing of the window

    std::optional<HistoryFault> fault;
    // Row 0 is answered but out of the ads, row 1 keeps 3 despite the later record for another
    // item, and 雪纺衫 and 防晒衣 have no place.
    EXPECT_EQ(LastRecordedPlaces(ctx, keywords, &fault),
              (std::vector<WatchPlace>{{keywords[0], true, std::nullopt},
                                       {keywords[1], true, 3},
                                       {keywords[2], false, std::nullopt},
                                       {keywords[3], false, std::nullopt}}));
    EXPECT_FALSE(fault);
}

TEST_F(WatchHistoryTest, WithoutHistoryNoKeywordHasAPlaceAndNothingIsShown) {
    Answer(0, {ItemId()}, ExampleWeek());
    RunAnalysis();
    const std::vector<Text> keywords{Keyword(0)};
    const std::size_t messages = MessageTexts().size();
    const struct {
        const char* name;
        std::string file;
        std::optional<HistoryFault> fault;
    } cases[] = {
        {"history off", "", std::nullopt},
        {"a damaged file", folder.Write("damaged.sqlite3", std::string(4096, 'x')),
         HistoryFault::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.history.UseFile(c.file, OpenHistoryStore);
        std::optional<HistoryFault> fault;
        EXPECT_EQ(LastRecordedPlaces(ctx, keywords, &fault),
                  (std::vector<WatchPlace>{{keywords[0], false, std::nullopt}}));
        EXPECT_EQ(fault, c.fault);
        // Either way history is left disabled, and every keyword comes back with no answer.
        EXPECT_FALSE(state.history.Enabled());
    }
    EXPECT_EQ(MessageTexts().size(), messages) << "a watch opens no message box";
}

} // namespace
} // namespace dalmiro::test
