// The mining list's rows in the keyword history: "获取数据" records each finished row, and
// "数据走势" shows the selected keyword's recorded rows. Through the binding table against the
// substitute services, with the fake clock.
#include "mining_fixture.h"

#include "app/history_texts.h"
#include "history/history_store.h"
#include "mining_tab/mining_texts.h"
#include "support/list_commands_fixture.h"

namespace dalmiro::test {
namespace {

// Each test starts signed in, with the history kept in a file of its own temporary folder, the
// mining list holding 甲 and 乙, and a delay of 0 so fetching pauses between no rows.
class DataTrendTest : public MiningTest {
  protected:
    DataTrendTest() {
        SignIn();
        state.history.UseFile(folder.Path("history.sqlite3"), OpenHistoryStore);
        List({"甲", "乙"});
        ui.SetText(kDelayBox, "0");
    }
    // Gives both keywords seven equal day records with these impressions, then fetches at that
    // hour of the fake clock, so each call records one row per keyword stamped at that time.
    void Fetch(long long impressions, int hour) {
        sim::SimMarketDay day{};
        day.impression = impressions;
        day.ctr = 2;
        day.cvr = 4;
        for (const char* keyword : {"甲", "乙"}) {
            server.Data().SetMarketDays(keyword, std::vector<sim::SimMarketDay>(7, day));
            server.Data().SetItemCount(keyword, 50);
        }
        clock->SetTimeOfDay(hour, 0, 0);
        Choose(kFetchDataMenu);
    }
    TempFolder folder;
};

TEST_F(DataTrendTest, FetchedRowsAreRecordedAndShownBack) {
    Fetch(100, 9);
    Fetch(300, 15);

    // A second store opened on the same file reads back what the fetches wrote.
    HistoryStore reader(folder.Path("history.sqlite3"));
    const auto rows = ui.ListRows(kMiningList);
    for (int row = 0; row < 2; ++row) {
        const Text& keyword = rows[static_cast<std::size_t>(row)][columns::kKeyword];
        const auto recorded = reader.RowsOf(HistoryList::Metrics, keyword);
        // Two fetches give two records per keyword, oldest first: index 0 is the 9:00 fetch, index
        // 1 the 15:00 one.
        ASSERT_EQ(recorded.size(), 2u);
        EXPECT_EQ(recorded[1].recordedAt, "2024-05-20 15:00:00");
        EXPECT_EQ(recorded[1].source, Gbk("获取数据"));
        EXPECT_TRUE(recorded[1].campaign.empty());
        // The last one holds what the row shows now.
        EXPECT_EQ(
            recorded[1].figures,
            std::vector<Text>(rows[static_cast<std::size_t>(row)].begin() + columns::kImpressions,
                              rows[static_cast<std::size_t>(row)].end()));
        // The first figure is the impressions column: the earlier record keeps 100 although the
        // row now shows 300.
        EXPECT_EQ(recorded[0].figures[0], "100");
    }

    // Row 1 is 乙, so the title and series come from 乙's two records.
    ui.SetListSelectedRow(kMiningList, 1);
    Choose(kDataTrendMenu);
    const auto trends = ui.Trends();
    ASSERT_EQ(trends.size(), 1u);
    EXPECT_EQ(trends[0].title, Gbk("数据走势 - 乙"));
    EXPECT_EQ(trends[0].times, (std::vector<Text>{"2024-05-20 09:00:00", "2024-05-20 15:00:00"}));
    ASSERT_FALSE(trends[0].series.empty());
    EXPECT_EQ(trends[0].series[0].name, Gbk("展现数"));
    EXPECT_EQ(trends[0].series[0].values, (std::vector<std::optional<double>>{100, 300}));
    EXPECT_EQ(trends[0].rows.size(), 2u);
}

TEST_F(DataTrendTest, WithoutSelectionOneLineAndNoWindow) {
    Fetch(100, 9);
    // With -1 no row is selected.
    ui.SetListSelectedRow(kMiningList, -1);
    Choose(kDataTrendMenu);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{std::string(mining_texts::kPickKeywordForTrend)});
    EXPECT_TRUE(ui.Trends().empty());
}

} // namespace
} // namespace dalmiro::test
