#pragma once
// What the trend window shows, as plain data: the chart of one keyword's recorded figures over
// time and the table of its recorded rows below it. Both Ui implementations draw it from this
// (Ui::ShowTrend); the core never touches a chart.
#include "util/text.h"

#include <optional>
#include <vector>

namespace dalmiro {

// How a series is drawn: its points joined by a line, or the points alone (marks on another
// series' line).
enum class TrendDrawing { Line, Points };

struct TrendSeries {
    Text name;                                 // GBK, the legend
    bool rightAxis = false;                    // plotted against the right-hand axis
    std::vector<std::optional<double>> values; // one per time; none where the row showed none
    TrendDrawing drawing = TrendDrawing::Line;

    friend bool operator==(const TrendSeries&, const TrendSeries&) = default;
};

// What an axis's figures are: ranks and counts are whole numbers, prices and rates are not.
enum class AxisValues { Whole, Fractional };

struct TrendView {
    Text title;  // GBK, the window title
    Text notice; // GBK; when not empty the window shows this line instead of chart and table
    // GBK, the horizontal axis: one label per recorded row (and bid change), oldest first.
    std::vector<Text> times;
    Text leftAxisTitle; // GBK
    AxisValues leftAxisValues = AxisValues::Fractional;
    bool leftAxisReversed = false; // a rank: 1 at the top
    Text rightAxisTitle;           // GBK; empty when no series uses the right axis
    AxisValues rightAxisValues = AxisValues::Fractional;
    std::vector<TrendSeries> series;
    std::vector<Text> columnTitles;      // GBK, the table's columns
    std::vector<std::vector<Text>> rows; // GBK, one per time, oldest first

    friend bool operator==(const TrendView&, const TrendView&) = default;
};

} // namespace dalmiro
