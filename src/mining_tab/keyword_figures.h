#pragma once
// The figures "获取数据" writes into the result row of one keyword, computed from what the two
// services gave: the market analysis's day records, the search page's item count, and the product
// profit of the box "产品利润：".
//
// The seven-day averages of impressions, click-through rate and conversion rate add up fields 1,
// 3 and 5 of day records 7 … 1 (a record the reply lacks adds 0) and divide by 7 whatever the
// number of records; they are kept in single precision. "出价" shows what its title names: the
// first record's average price (avgPrice), in yuan. The multiples are the program's own indices,
// which merchants know by their grades, computed as they always have been:
//   platform multiple = average click-through rate × average conversion rate
//                       ÷ the first record's conversion rate,
//   search multiple   = average impressions ÷ item count,
//   traffic value     = average conversion rate × product profit ÷ 10.
// The multiples are kept in single precision, printed with one decimal and graded on their
// ladders (util/numbers.h's LadderStep, with the tolerance); a platform multiple on the top step
// sounds the alert.
//
// Missing data is shown as missing: without day records the figures that depend on them are
// empty, and without an item count those that depend on it; nothing empty is graded. With data
// present, a multiple whose divisor is zero shows the no-ratio mark (app/figure_texts.h) without
// a grade.
#include "client/market_analysis.h"
#include "util/text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

// The thresholds of the two multiples' ladders, ascending.
inline constexpr double kPlatformMultipleLadder[] = {0.3, 1, 5, 10};
inline constexpr double kSearchMultipleLadder[] = {1, 5, 10, 50};

// The day records the averages take, and their fixed divisor.
inline constexpr int kAveragedDays = 7;

struct MetricsRowFigures {
    // The cells of columns "展现数" … "流量价值" (mining_columns::kImpressions … kTrafficValue), in
    // column order; empty where the data they depend on are missing.
    std::vector<Text> cells;
    // The platform multiple grades "| 神祠".
    bool alert = false;
};

// `days`: the market analysis's day records in reply order, none when the reply was missing or
// held none; `itemCount`: none when the search page gave none; `profit`: the product profit.
MetricsRowFigures FiguresOfKeyword(std::span<const MarketDay> days,
                                   std::optional<long long> itemCount, double profit);

// The multiple with one decimal and the grade suffix of its step on the ladder ("12.5| 高级词");
// the no-ratio mark, without a grade, when it is no finite number.
Text GradedMultiple(float multiple, std::span<const double> ladder);

// The pause after a row, in microseconds, from the text of the box "时延：" (milliseconds): read
// as a number, times 1000, truncated toward zero. Text without a number, a negative delay and
// anything below a microsecond give 0; a delay beyond the longest pause the clock takes gives
// that longest pause.
std::int32_t DelayMicroseconds(std::string_view delayMilliseconds);

} // namespace dalmiro
