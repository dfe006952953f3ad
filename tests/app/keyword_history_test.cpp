// What the trend window is given: the figures read from the texts the lists show, and the view of
// recorded rows, all without windows or files.
#include "app/keyword_history.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

// FigureValue reads the number at the start of a list text after leading spaces, with an optional
// sign, and stops at the first character that cannot continue it, so "1000 | -20" gives 1000; a
// text that does not start with a number gives nothing.
TEST(FigureValueTest, TheLeadingNumberOfAListText) {
    const struct {
        const char* text; // UTF-8
        std::optional<double> value;
    } cases[] = {
        {"12", 12},
        {"1.20", 1.2},
        {"1000 | -20", 1000},
        {"2.00 | 0.00", 2},
        {"12.5| 高级词", 12.5},
        {" 7", 7},
        {"-3", -3},
        {"", std::nullopt},
        {"\\", std::nullopt},
        {"很好", std::nullopt},
        {"| 5", std::nullopt},
    };
    // The texts are written in UTF-8 and converted with Gbk before reading.
    for (const auto& c : cases)
        EXPECT_EQ(FigureValue(Gbk(c.text)), c.value) << c.text;
}

// The year is padded to four digits and the other fields to two: year 999 becomes 0999.
TEST(HistoryTimeTextTest, EveryFieldZeroPaddedToItsWidth) {
    const struct {
        LocalDateTime time;
        const char* text;
    } cases[] = {
        {{{2024, 5, 2}, 9, 3, 7}, "2024-05-02 09:03:07"},
        {{{2024, 12, 31}, 23, 59, 59}, "2024-12-31 23:59:59"},
        {{{999, 1, 1}, 0, 0, 0}, "0999-01-01 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryTimeText(c.time), c.text);
}

// In the ranking list's view the rank comes from figures[1] and the current bid, on the right
// axis, from figures[0]; row 0's rank "\\" is no number and so is empty.
TEST(TrendViewTest, RankingRowsGiveTheRankAndPricesOverTime) {
    const std::vector<HistoryRow> rows = {
        {"2024-05-20 09:00:00",
         Gbk("开始查询"),
         Gbk("计划"),
         Gbk("宝贝"),
         Gbk("连衣裙"),
         {"1.20", "\\", "20", "1000 | 0", "2.00 | 0.00", "50.00 | 0.00", "0.80", "5.0", Gbk("很好"),
          "10.0"}},
        {"2024-05-21 09:00:00",
         Gbk("重查排名"),
         Gbk("计划"),
         Gbk("宝贝"),
         Gbk("连衣裙"),
         {"1.50", "3", "", "", "", "", "", "", "", ""}},
    };
    const TrendView view = TrendViewOf(HistoryList::Ranking, Gbk("连衣裙"), rows);
    EXPECT_EQ(view.title, Gbk("排名走势 - 连衣裙"));
    EXPECT_TRUE(view.notice.empty());
    EXPECT_TRUE(view.leftAxisReversed);
    EXPECT_EQ(view.times, (std::vector<Text>{rows[0].recordedAt, rows[1].recordedAt}));
    ASSERT_EQ(view.series.size(), 2u);
    const struct {
        const char* name;
        bool right;
        std::vector<std::optional<double>> values;
    } series[] = {
        {"排名", false, {std::nullopt, 3}},
        {"当前出价", true, {1.2, 1.5}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(view.series[i].name, Gbk(series[i].name));
        EXPECT_EQ(view.series[i].rightAxis, series[i].right);
        EXPECT_EQ(view.series[i].values, series[i].values);
    }
    // The table has four leading columns, then one per figure, so figure 1 of row 1 sits at column
    // 5 and the first figure title at column 4.
    ASSERT_EQ(view.columnTitles.size(), 4u + rows[0].figures.size());
    EXPECT_EQ(view.columnTitles[4], Gbk("当前出价"));
    EXPECT_EQ(view.columnTitles.back(), Gbk("推广力"));
    EXPECT_EQ(view.rows[1][1], Gbk("重查排名"));
    EXPECT_EQ(view.rows[1][5], "3");
}

// Builds one recorded bid change with fixed source, batch, campaign and keyword; bids are in fen
// and appear in yuan, 150 as 1.5.
BidChange Changed(std::string at, std::optional<long long> oldFen, long long newFen) {
    BidChange change;
    change.recordedAt = std::move(at);
    change.source = Gbk("批量出价");
    change.batch = 2;
    change.campaign = Gbk("计划");
    change.keywordId = "11";
    change.keyword = Gbk("连衣裙");
    change.oldBidFen = oldFen;
    change.newBidFen = newFen;
    return change;
}

// Bid changes join the ranking rows in time (a row and a change of the same second in that
// order): points of the bid line and of the marks, rows of the table with their bid alone.
TEST(TrendViewTest, BidChangesArePointsOfTheBidLineInTime) {
    // A bid text with a unit, "1.2元", still reads as 1.2; the other figures stay empty.
    std::vector<Text> figures(10);
    figures[0] = Gbk("1.2元");
    figures[1] = "3";
    const std::vector<HistoryRow> rows = {
        {"2024-05-20 09:00:00", Gbk("开始查询"), Gbk("计划"), Gbk("宝贝"), Gbk("连衣裙"), figures},
        {"2024-05-21 09:00:00", Gbk("开始查询"), Gbk("计划"), Gbk("宝贝"), Gbk("连衣裙"), figures},
    };
    const std::vector<BidChange> changes = {
        Changed("2024-05-20 12:30:00", 120, 150),
        Changed("2024-05-21 09:00:00", std::nullopt, 95),
        Changed("2024-05-22 08:00:00", 95, 5),
    };
    const TrendView view = TrendViewOf(HistoryList::Ranking, Gbk("连衣裙"), rows, changes);
    // Rows and changes merged by time; a row and a change of the same second appear row first.
    EXPECT_EQ(view.times, (std::vector<Text>{"2024-05-20 09:00:00", "2024-05-20 12:30:00",
                                             "2024-05-21 09:00:00", "2024-05-21 09:00:00",
                                             "2024-05-22 08:00:00"}));
    ASSERT_EQ(view.series.size(), 3u);
    const std::optional<double> none;
    // The rank has values only at row points; change points leave it empty.
    EXPECT_EQ(view.series[0].values, (std::vector<std::optional<double>>{3, none, 3, none, none}));
    // The bid line takes each row's bid figure and each change's new bid: 95 fen gives 0.95, 5 fen
    // 0.05.
    EXPECT_EQ(view.series[1].values,
              (std::vector<std::optional<double>>{1.2, 1.5, 1.2, 0.95, 0.05}));
    EXPECT_EQ(view.series[1].drawing, TrendDrawing::Line);
    EXPECT_EQ(view.series[2].name, Gbk("调价"));
    EXPECT_TRUE(view.series[2].rightAxis);
    EXPECT_EQ(view.series[2].drawing, TrendDrawing::Points);
    EXPECT_EQ(view.series[2].values,
              (std::vector<std::optional<double>>{none, 1.5, none, 0.95, 0.05}));

    ASSERT_EQ(view.rows.size(), 5u);
    // A change's row has the time, source and campaign, an empty fourth column, the bid as "old →
    // new" in yuan, and empty figure columns.
    std::vector<Text> changeRow(4 + figures.size());
    changeRow[0] = "2024-05-20 12:30:00";
    changeRow[1] = Gbk("批量出价");
    changeRow[2] = Gbk("计划");
    changeRow[4] = Gbk("1.2元 → 1.5元");
    EXPECT_EQ(view.rows[1], changeRow);
    EXPECT_EQ(view.rows[3][4], Gbk("0.95元")) << "no bid before: the new one alone";
    EXPECT_EQ(view.rows[4][4], Gbk("0.95元 → 0.05元"));

    // Changes alone make a trend too.
    const TrendView onlyChanges = TrendViewOf(HistoryList::Ranking, Gbk("连衣裙"), {}, changes);
    EXPECT_TRUE(onlyChanges.notice.empty());
    EXPECT_EQ(onlyChanges.series[1].values, (std::vector<std::optional<double>>{1.5, 0.95, 0.05}));
    // The metrics list's bid is the market's: its trend shows no change of the keyword's own.
    const TrendView metrics = TrendViewOf(HistoryList::Metrics, Gbk("连衣裙"), {}, changes);
    EXPECT_EQ(metrics.notice, Gbk("这个关键词还没有历史记录。"));
}

// Without rows the metrics view keeps its title but carries only the notice: no series and no
// table rows.
TEST(TrendViewTest, NoRowsGiveOnlyTheNotice) {
    const TrendView view = TrendViewOf(HistoryList::Metrics, Gbk("乙"), {});
    EXPECT_EQ(view.title, Gbk("数据走势 - 乙"));
    EXPECT_EQ(view.notice, Gbk("这个关键词还没有历史记录。"));
    EXPECT_TRUE(view.series.empty());
    EXPECT_TRUE(view.rows.empty());
}

} // namespace
} // namespace dalmiro
