// The ranking list's rows in the keyword history: "开始查询" and "重查排名" record what the rows
// show (the rank as the look-up found it), "排名走势" shows them back, and a history file that
// fails is told once and never touches the list. Through the binding table against the
// substitute back office, with the fake clock.
#include "ranking_window/analysis_fixture.h"

#include "app/history_texts.h"
#include "app/keyword_history.h"
#include "history/history_store.h"
#include "ranking_window/ranking_texts.h"
#include "support/list_commands_fixture.h"

#include <algorithm>

namespace dalmiro::test {
namespace {

using ranking_window::kRankTrendMenu;

// The recorded figures of a ranking row as the list shows it: bid and rank, the figures up to
// the average price, then ratio, grade and strength.
std::vector<Text> RecordedFigures(const std::vector<Text>& row) {
    std::vector<Text> figures(row.begin() + rank_columns::kBid,
                              row.begin() + rank_columns::kAveragePrice + 1);
    figures.insert(figures.end(), row.begin() + rank_columns::kRatio,
                   row.begin() + rank_columns::kStrength + 1);
    return figures;
}

class RankHistoryTest : public AnalysisTest {
  protected:
    std::vector<HistoryRow> Recorded(const Text& keyword) {
        HistoryStore reader(file);
        return reader.RowsOf(HistoryList::Ranking, keyword);
    }
    std::vector<std::string> HistoryMessages() {
        std::vector<std::string> shown;
        for (const std::string& text : MessageTexts())
            if (text.find("历史记录") != std::string::npos)
                shown.push_back(text);
        return shown;
    }
    Text Keyword(int row) { return Cell(row, rank_columns::kKeyword); }
    Text Chosen(ControlId combo) { return ui.ComboItemText(combo, ui.ComboSelectedIndex(combo)); }

    TempFolder folder;
    std::string file = folder.Path("history.sqlite3");
};

TEST_F(RankHistoryTest, AnalysisAndRecheckRecordWhatTheRowsShow) {
    state.history.UseFile(file, OpenHistoryStore);
    Answer(0, {OtherAds()[0], ItemId(), OtherAds()[1]}, ExampleWeek());
    clock->SetTimeOfDay(9, 30, 5);
    RunAnalysis();

    const auto rows = RankRows();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto recorded = Recorded(rows[i][rank_columns::kKeyword]);
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].recordedAt, "2024-05-20 09:30:05");
        EXPECT_EQ(recorded[0].source, Gbk("开始查询"));
        EXPECT_EQ(recorded[0].campaign, Chosen(kCampaignCombo));
        EXPECT_EQ(recorded[0].item, Chosen(kItemCombo));
        // The rank as found: a keyword whose item is not among the ads keeps its cell's text
        // (empty here) and is recorded with the not-ranked mark.
        auto figures = RecordedFigures(rows[i]);
        if (figures[1].empty())
            figures[1] = "\\";
        EXPECT_EQ(recorded[0].figures, figures);
    }
    EXPECT_EQ(Recorded(Keyword(0))[0].figures[1], "2");

    // The item moves to the first place; "重查排名" records the new rank with the bid.
    Answer(0, {ItemId(), OtherAds()[0]}, ExampleWeek());
    clock->SetTimeOfDay(10, 0, 0);
    ui.SelectListRows(kRankList, {0});
    ui.SelectMenu(kRecheckRankMenu);
    const auto recorded = Recorded(Keyword(0));
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].recordedAt, "2024-05-20 10:00:00");
    EXPECT_EQ(recorded[1].source, Gbk("重查排名"));
    EXPECT_EQ(recorded[1].figures[0], Cell(0, rank_columns::kBid));
    EXPECT_EQ(recorded[1].figures[1], "1");
    EXPECT_TRUE(std::all_of(recorded[1].figures.begin() + 2, recorded[1].figures.end(),
                            [](const Text& figure) { return figure.empty(); }));
    EXPECT_TRUE(HistoryMessages().empty());

    // "排名走势" shows both, the rank going from 2 to 1.
    ui.SelectMenu(kRankTrendMenu);
    const auto trends = ui.Trends();
    ASSERT_EQ(trends.size(), 1u);
    const TrendView& trend = trends[0];
    EXPECT_EQ(trend.title, Gbk("排名走势 - ") + Keyword(0));
    EXPECT_TRUE(trend.notice.empty());
    EXPECT_EQ(trend.times, (std::vector<Text>{"2024-05-20 09:30:05", "2024-05-20 10:00:00"}));
    ASSERT_FALSE(trend.series.empty());
    EXPECT_EQ(trend.series[0].name, Gbk("排名"));
    EXPECT_EQ(trend.series[0].values, (std::vector<std::optional<double>>{2, 1}));
    ASSERT_EQ(trend.rows.size(), 2u);
    EXPECT_EQ(trend.rows[0][0], "2024-05-20 09:30:05");
    EXPECT_EQ(trend.rows[1][1], Gbk("重查排名"));
}

// A bid changed between two runs is a point of the trend's bid line at its time, marked as a
// change, and a row of its table; the keyword's other trends do not show it.
TEST_F(RankHistoryTest, TheTrendShowsABidChangedBetweenTwoRuns) {
    state.history.UseFile(file, OpenHistoryStore);
    Answer(0, {OtherAds()[0], ItemId(), OtherAds()[1]}, ExampleWeek());
    clock->SetTimeOfDay(9, 30, 5);
    RunAnalysis();
    const std::optional<double> before = FigureValue(Cell(0, rank_columns::kBid));
    ASSERT_TRUE(before);
    clock->SetTimeOfDay(9, 45, 0);
    UpdateBid(0, "2.35");
    ASSERT_EQ(Cell(0, rank_columns::kBid), Gbk("2.35元"));
    Answer(0, {ItemId(), OtherAds()[0]}, ExampleWeek());
    clock->SetTimeOfDay(10, 0, 0);
    ui.SelectListRows(kRankList, {0});
    ui.SelectMenu(kRecheckRankMenu);

    ui.SelectListRows(kRankList, {0});
    ui.SelectMenu(kRankTrendMenu);
    ASSERT_EQ(ui.Trends().size(), 1u);
    const TrendView trend = ui.Trends()[0];
    EXPECT_EQ(trend.times, (std::vector<Text>{"2024-05-20 09:30:05", "2024-05-20 09:45:00",
                                              "2024-05-20 10:00:00"}));
    ASSERT_EQ(trend.series.size(), 3u);
    EXPECT_EQ(trend.series[0].values, (std::vector<std::optional<double>>{2, std::nullopt, 1}));
    EXPECT_EQ(trend.series[1].name, Gbk("当前出价"));
    EXPECT_EQ(trend.series[1].values, (std::vector<std::optional<double>>{before, 2.35, 2.35}));
    EXPECT_EQ(trend.series[2].name, Gbk("调价"));
    EXPECT_TRUE(trend.series[2].rightAxis);
    EXPECT_EQ(trend.series[2].drawing, TrendDrawing::Points);
    EXPECT_EQ(trend.series[2].values,
              (std::vector<std::optional<double>>{std::nullopt, 2.35, std::nullopt}));
    ASSERT_EQ(trend.rows.size(), 3u);
    EXPECT_EQ(trend.rows[1][1], Gbk("更新出价"));
    EXPECT_EQ(trend.rows[1][2], Chosen(kCampaignCombo));
    EXPECT_EQ(trend.rows[1][4], Recorded(Keyword(0))[0].figures[0] + Gbk(" → 2.35元"));

    // Another keyword's trend has no change to show.
    ui.SelectListRows(kRankList, {1});
    ui.SelectMenu(kRankTrendMenu);
    ASSERT_EQ(ui.Trends().size(), 2u);
    EXPECT_EQ(ui.Trends()[1].series.size(), 2u);
    EXPECT_EQ(ui.Trends()[1].times.size(), 1u);
}

TEST_F(RankHistoryTest, TrendMenuWithoutSelectionUnrecordedKeywordOrHistory) {
    const auto pickLine = std::string(ranking_texts::kPickKeywordForTrend);
    const auto offLine = std::string(history_texts::kHistoryOff);
    const struct {
        const char* name;
        bool history;
        int selected; // -1: none
        std::vector<std::string> messages;
        std::optional<std::string> notice; // the trend window's line; none: no window
    } cases[] = {
        {"no row selected", true, -1, {pickLine}, std::nullopt},
        {"a keyword never recorded", true, 2, {}, std::string(history_texts::kNeverRecorded)},
        {"history off", false, 2, {offLine}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t messagesBefore = MessageTexts().size();
        const std::size_t trendsBefore = ui.Trends().size();
        state.history.UseFile(c.history ? file : std::string(), OpenHistoryStore);
        ui.SetListSelectedRow(kRankList, c.selected);
        ui.SelectMenu(kRankTrendMenu);

        auto messages = MessageTexts();
        messages.erase(messages.begin(), messages.begin() + static_cast<long>(messagesBefore));
        EXPECT_EQ(messages, c.messages);
        const auto trends = ui.Trends();
        ASSERT_EQ(trends.size(), trendsBefore + (c.notice ? 1 : 0));
        if (c.notice) {
            EXPECT_EQ(GbkToUtf8(trends.back().notice), *c.notice);
            EXPECT_EQ(trends.back().title, Gbk("排名走势 - ") + Keyword(2));
            EXPECT_TRUE(trends.back().rows.empty());
        }
    }
}

TEST_F(RankHistoryTest, AFailingFileIsToldOnceAndTheListIsAsWithoutHistory) {
    Answer(0, {OtherAds()[0], ItemId()}, ExampleWeek());
    RunAnalysis();
    const auto withoutHistory = RankRows();
    const auto doneMessages = MessageTexts();

    { HistoryStore made(folder.Path("locked.sqlite3")); }
    SqliteDatabase holder(folder.Path("locked.sqlite3"), 0);
    ASSERT_EQ(holder.Execute("BEGIN EXCLUSIVE"), SQLITE_OK);
    const struct {
        const char* name;
        std::string file;
        std::string_view line;
    } cases[] = {
        {"damaged", folder.Write("damaged.sqlite3", std::string(2048, '\x5a')),
         history_texts::kDamaged},
        {"locked", folder.Path("locked.sqlite3"), history_texts::kLocked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.history.UseFile(c.file, OpenHistoryStore);
        const std::size_t before = MessageTexts().size();
        // Two runs: the fault is told in the first one only.
        for (int run = 0; run < 2; ++run) {
            Reopen();
            RunAnalysis();
            EXPECT_EQ(RankRows(), withoutHistory);
        }
        auto messages = MessageTexts();
        messages.erase(messages.begin(), messages.begin() + static_cast<long>(before));
        EXPECT_EQ(messages, (std::vector<std::string>{std::string(c.line), doneMessages.back(),
                                                      doneMessages.back()}));
        EXPECT_FALSE(state.history.Enabled());
    }
}

} // namespace
} // namespace dalmiro::test
