// The trend window's chart reads whole, as drawn (offscreen): every time label a whole date and
// time of day, however many rows there are; ranks and counts on the left axis in whole numbers;
// prices and rates on the right one with their decimals. The views come from recorded rows as
// the program makes them (TrendViewOf).
#include "app/keyword_history.h"
#include "gui/trend_window.h"
#include "support/qt_wait.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace dalmiro::test {
namespace {

// `count` rows recorded a minute and 17 s apart from 2026-03-05 09:07:00, with the figures that
// `figures` gives each.
std::vector<HistoryRow> Recorded(int count, const std::function<std::vector<Text>(int)>& figures) {
    std::vector<HistoryRow> rows;
    for (int i = 0; i < count; ++i) {
        char at[32];
        std::snprintf(at, sizeof at, "2026-03-05 %02d:%02d:%02d", 9 + (7 + i * 77 / 60) / 60,
                      (7 + i * 77 / 60) % 60, i * 17 % 60);
        rows.push_back({at, Gbk("获取数据"), {}, {}, Gbk("连衣裙"), figures(i)});
    }
    return rows;
}

const std::regex kDigit("\\d");

struct AxisLabels {
    std::vector<std::string> left, right, bottom; // bottom: from left to right
    int hidden = 0; // labels the chart hid, as there was no room for them
};

// The chart's label texts by where they are drawn: left or right of the plot, or under it (with
// a digit: the legend's names have none).
AxisLabels LabelsOf(QChart* chart) {
    AxisLabels labels;
    std::map<qreal, std::string> bottom;
    const QRectF plot = chart->plotArea();
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !std::regex_search(text->toPlainText().toStdString(), kDigit))
            continue;
        if (!text->isVisible()) {
            ++labels.hidden;
            continue;
        }
        const QRectF at = text->sceneBoundingRect();
        const std::string shown = text->toPlainText().toStdString();
        if (at.right() <= plot.left())
            labels.left.push_back(shown);
        else if (at.left() >= plot.right())
            labels.right.push_back(shown);
        else if (at.top() >= plot.bottom())
            bottom[at.left()] = shown;
    }
    for (const auto& [x, shown] : bottom)
        labels.bottom.push_back(shown);
    return labels;
}

TEST(TrendWindowChart, TimesShowWholeAndCountsWithoutDecimals) {
    const struct {
        const char* name;
        HistoryList list;
        std::vector<HistoryRow> rows;
    } cases[] = {
        {"a data trend of 12 rows", HistoryList::Metrics,
         Recorded(12,
                  [](int i) {
                      return std::vector<Text>{std::to_string(23000 + 317 * i) + " | 12", "120",
                                               std::to_string(4 + i % 3) + ".12", "1.05"};
                  })},
        {"a ranking trend of 3 rows", HistoryList::Ranking,
         Recorded(3,
                  [](int i) {
                      return std::vector<Text>{i == 1 ? "3.20" : "2.63", std::to_string(3 - i)};
                  })},
        {"a ranking trend of 40 rows", HistoryList::Ranking,
         Recorded(40,
                  [](int i) {
                      return std::vector<Text>{"1.50", std::to_string(1 + i % 7)};
                  })},
    };
    const std::regex wholeNumber("\\d+");
    const std::regex withDecimals("\\d+\\.\\d\\d");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrendWindow window;
        window.Show(TrendViewOf(c.list, Gbk("连衣裙"), c.rows));
        ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }));
        RunWaitingEvents(); // the chart's layout
        const AxisLabels labels = LabelsOf(window.Chart()->chart());

        ASSERT_GE(labels.bottom.size(), std::min<std::size_t>(c.rows.size(), 2));
        // Date over time of day, each a recorded row's, the first and the last among them.
        std::set<std::string> times;
        for (const HistoryRow& row : c.rows)
            times.insert(std::regex_replace(row.recordedAt, std::regex(" "), "\n"));
        for (const std::string& label : labels.bottom)
            EXPECT_TRUE(times.count(label)) << label;
        EXPECT_EQ(labels.bottom.front(), *times.begin());
        EXPECT_EQ(labels.bottom.back(), *times.rbegin());
        EXPECT_EQ(labels.hidden, 0);

        ASSERT_GE(labels.left.size(), 2u);
        for (const std::string& label : labels.left)
            EXPECT_TRUE(std::regex_match(label, wholeNumber)) << label;
        ASSERT_GE(labels.right.size(), 2u);
        for (const std::string& label : labels.right)
            EXPECT_TRUE(std::regex_match(label, withDecimals)) << label;
    }
}

} // namespace
} // namespace dalmiro::test
