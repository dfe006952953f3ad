/*
 * Turns one keyword's day records, item count and profit into the text cells of its result row and
 * the alert flag, and turns the delay box's text into a pause. FiguresOfKeyword adds the records
 * up in double, narrows each average to a float through Single, and builds the ratios from those
 * floats. GradedMultiple then grades each ratio on its ladder.
 */
#include "mining_tab/keyword_figures.h"

#include "app/figure_texts.h"
#include "app/main_window_controls.h"
#include "app/market_price.h"
#include "mining_tab/mining_texts.h"
#include "util/numbers.h"

#include <cmath>
#include <limits>
#include <string>

namespace dalmiro {

namespace {

// A ladder of n thresholds has n + 1 steps, one suffix for each: four thresholds, five suffixes,
// so any step LadderStep gives, up to ladder.size(), indexes a suffix.
static_assert(std::size(kPlatformMultipleLadder) + 1 == std::size(mining_texts::kGradeSuffixes));
static_assert(std::size(kSearchMultipleLadder) + 1 == std::size(mining_texts::kGradeSuffixes));

// The value kept in single precision; beyond the range of a float it becomes an infinity (a
// plain conversion would be undefined there).
float Single(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest)
        return std::numeric_limits<float>::infinity();
    if (value < -kLargest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Field `field` of day records 7, 6, … 1 added up and divided by 7; a missing record adds 0.
float SevenDayAverage(std::span<const MarketDay> days, Text MarketDay::*field) {
    double sum = 0;
    // Counting down from record 7 follows the order 7 … 1. With only three records, records 7 to 4
    // add nothing and the sum is still divided by 7: three records of 70 impressions give 210 ÷ 7
    // = 30.
    for (int record = kAveragedDays; record >= 1; --record) {
        if (static_cast<std::size_t>(record) <= days.size())
            sum += TextToNumber(days[static_cast<std::size_t>(record) - 1].*field);
    }
    return Single(sum / kAveragedDays);
}

// numerator ÷ divisor in single precision; none for a zero divisor.
std::optional<float> Ratio(double numerator, double divisor) {
    if (divisor == 0)
        return std::nullopt;
    return Single(numerator / divisor);
}

// The multiple graded, or the no-ratio mark when its divisor was zero.
Text GradedRatio(std::optional<float> multiple, std::span<const double> ladder) {
    return multiple ? GradedMultiple(*multiple, ladder) : Gbk(figure_texts::kNoRatio);
}

// True only for a present, finite multiple on the top step, whose index equals ladder.size(). An
// infinite ratio, which GradedMultiple shows as the no-ratio mark, never sounds the alert.
bool OnTopStep(std::optional<float> multiple, std::span<const double> ladder) {
    return multiple && std::isfinite(*multiple) &&
           LadderStep(*multiple, ladder) == static_cast<int>(ladder.size());
}

} // namespace

Text GradedMultiple(float multiple, std::span<const double> ladder) {
    // A multiple that overflowed a float, or is not a number, gets the no-ratio mark instead of a
    // grade.
    if (!std::isfinite(multiple))
        return Gbk(figure_texts::kNoRatio);
    const int step = LadderStep(multiple, ladder);
    return FormatFixed(multiple, 1) +
           Gbk(mining_texts::kGradeSuffixes[static_cast<std::size_t>(step)]);
}

MetricsRowFigures FiguresOfKeyword(std::span<const MarketDay> days,
                                   std::optional<long long> itemCount, double profit) {
    namespace columns = main_window::mining_columns;
    constexpr int kFirst = columns::kImpressions;
    MetricsRowFigures figures;
    // The cells cover only columns kImpressions up to kCount − 1, so column c sits at index c −
    // kFirst. Every cell starts empty, which is how a missing figure shows.
    figures.cells.resize(columns::kCount - kFirst);
    const auto cell = [&figures](int column) -> Text& {
        return figures.cells[static_cast<std::size_t>(column - kFirst)];
    };

    // The item count is written before the day-record check, so it shows even when the market
    // analysis gave nothing.
    if (itemCount)
        cell(columns::kItemCount) = std::to_string(*itemCount);
    if (days.empty())
        return figures;

    const float impressions = SevenDayAverage(days, &MarketDay::impression);
    const float clickRate = SevenDayAverage(days, &MarketDay::ctr);
    const float conversionRate = SevenDayAverage(days, &MarketDay::cvr);
    cell(columns::kImpressions) = FormatFixed(impressions, 0);
    cell(columns::kClickRate) = FormatFixed(clickRate, 2);
    cell(columns::kConversionRate) = FormatFixed(conversionRate, 2);
    // The bid is the first record's price only, not an average.
    cell(columns::kBid) = MarketPriceYuanText(days.front().avgPrice);

    // The click rate is widened to double so the product is computed in double. Example: averages
    // 2.00 and 7.00 with a first-record rate of 7 give 14 ÷ 7 = 2.0, which lies between thresholds
    // 1 and 5.
    const std::optional<float> platform =
        Ratio(static_cast<double>(clickRate) * conversionRate, TextToNumber(days.front().cvr));
    cell(columns::kPlatformMultiple) = GradedRatio(platform, kPlatformMultipleLadder);
    figures.alert = OnTopStep(platform, kPlatformMultipleLadder);
    // Without an item count the search multiple stays empty and ungraded; a count of 0 gives the
    // no-ratio mark.
    if (itemCount)
        cell(columns::kSearchMultiple) =
            GradedRatio(Ratio(impressions, static_cast<double>(*itemCount)), kSearchMultipleLadder);
    // Example: an average conversion rate of 2.50 and a profit of 40 give 2.50 × 40 ÷ 10 = 10.0.
    cell(columns::kTrafficValue) =
        FormatFixed(static_cast<double>(conversionRate) * profit / 10, 1);
    return figures;
}

std::int32_t DelayMicroseconds(std::string_view delayMilliseconds) {
    const double microseconds = TextToNumber(delayMilliseconds) * 1000;
    // The negated comparison also catches NaN, for which every comparison is false.
    if (!(microseconds >= 1)) // negative, below a microsecond, or not a number
        return 0;
    constexpr double kLongest = std::numeric_limits<std::int32_t>::max();
    // The value is clamped before the cast, because converting a double beyond the int32 range is
    // undefined. For example, 3,000,000 ms is 3e9 µs and gives 2147483647.
    if (microseconds >= kLongest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(microseconds); // truncated toward zero
}

} // namespace dalmiro
