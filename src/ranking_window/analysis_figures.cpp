/*
 * Turns one keyword's market day records and ad list into the ranking row's numbers, grade and
 * texts, working only from the data passed in. FiguresOfDays sums at most the first seven records
 * in double and keeps each average in float. CellsOf formats those figures, grades the ratio
 * against the ladder limits, and looks up the grade's word in the look table, whose order must
 * follow the Grade enum. AdPosition and RecheckedRankText serve the rank column.
 */
#include "ranking_window/analysis_figures.h"

#include "app/figure_texts.h"
#include "app/grade_words.h"
#include "app/market_price.h"
#include "ranking_window/ranking_texts.h"
#include "util/numbers.h"

#include <array>
#include <cmath>
#include <limits>

namespace dalmiro {

namespace {

// Figures of one day record, read by the program's number rule (an absent record reads 0).
struct DayNumbers {
    double impression = 0;
    double price = 0;
    double ctr = 0;
    double competition = 0;
    double cvr = 0;
};

DayNumbers NumbersOf(const MarketDay& day) {
    return {TextToNumber(day.impression), TextToNumber(day.price), TextToNumber(day.ctr),
            TextToNumber(day.competition), TextToNumber(day.cvr)};
}

// A quotient kept in single precision; none for a zero divisor or a result no float holds.
std::optional<float> SingleQuotient(double dividend, double divisor) {
    // A zero divisor is refused before dividing. A finite double too large for float, such as 1e40
    // / 1, becomes infinity in the cast and is refused as well.
    if (divisor == 0)
        return std::nullopt;
    const auto quotient = static_cast<float>(dividend / divisor);
    if (!std::isfinite(quotient))
        return std::nullopt;
    return quotient;
}

// Truncated toward zero, held inside the int range (not a number gives 0).
int TruncatedInt(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // The range is compared in double because casting an out-of-range value to int is undefined;
    // for example, 3e9 gives the int maximum.
    if (value <= kLowest)
        return std::numeric_limits<int>::min();
    if (value >= kHighest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// The grade ladder's limits, in ascending order. GradeOf casts LadderStep's result straight to
// Grade, and LookOf uses that Grade to index kLooks.
constexpr std::array<double, 4> kGradeLimits = {0.1, 1, 5, 10};

// clang-format off
const std::array<GradeLook, 5> kLooks = {{
    {grade_words::kPoor, std::nullopt, false},
    {grade_words::kFair, std::nullopt, false},
    {grade_words::kGood, colours::kBlue, false},
    {grade_words::kAdvanced, colours::kOrange, false},
    {grade_words::kTop, colours::kRed, true},
}};
// clang-format on

Text Pair(const Text& left, const Text& right) {
    return left + " | " + right;
}

Text FixedOrMark(const std::optional<float>& value, int decimals) {
    return value ? FormatFixed(*value, decimals) : Gbk(figure_texts::kNoRatio);
}

} // namespace

std::optional<int> AdPosition(std::span<const Text> adItemIds, std::string_view itemId) {
    if (itemId.empty())
        return std::nullopt;
    std::optional<int> position;
    for (std::size_t i = 0; i < adItemIds.size(); ++i) {
        // The loop does not stop at the first match, so the last occurrence wins; for example, ids
        // {a, b, a} searched for a give 3.
        if (adItemIds[i] == itemId)
            position = static_cast<int>(i) + 1;
    }
    return position;
}

std::optional<Text> RecheckedRankText(std::span<const Text> adItemIds, std::string_view itemId) {
    // This is checked before AdPosition so that an empty ad list never becomes the not-ranked
    // mark.
    if (adItemIds.empty())
        return std::nullopt;
    if (const auto position = AdPosition(adItemIds, itemId))
        return std::to_string(*position);
    return Text(ranking_texts::kNotRanked);
}

std::optional<KeywordFigures> FiguresOfDays(std::span<const MarketDay> days) {
    if (days.empty())
        return std::nullopt;
    // Only the first seven records are summed, but every sum is divided by kWeekDays; three
    // records of 70 impressions each therefore average 210 / 7 = 30, not 70.
    const std::span<const MarketDay> week =
        days.first(std::min<std::size_t>(days.size(), kWeekDays));
    DayNumbers sum;
    for (const MarketDay& day : week) {
        const DayNumbers n = NumbersOf(day);
        sum.impression += n.impression;
        sum.price += n.price;
        sum.ctr += n.ctr;
        sum.competition += n.competition;
        sum.cvr += n.cvr;
    }
    const DayNumbers first = NumbersOf(days.front());
    KeywordFigures f;
    f.avgImpr = static_cast<float>(sum.impression / kWeekDays);
    f.avgCtr = static_cast<float>(sum.ctr / kWeekDays);
    f.avgCvr = static_cast<float>(sum.cvr / kWeekDays);
    f.avgComp = static_cast<float>(sum.competition / kWeekDays);
    f.avgPriceWeek = static_cast<float>(sum.price / kWeekDays);
    // Each difference uses the float average widened back to double; for example, 100 first-day
    // impressions against an average of 30 give 70.
    f.deltaImpr = TruncatedInt(first.impression - static_cast<double>(f.avgImpr));
    f.deltaCtr = static_cast<float>(first.ctr - static_cast<double>(f.avgCtr));
    f.deltaCvr = static_cast<float>(first.cvr - static_cast<double>(f.avgCvr));
    // The click-through rate is read as a percentage; for example, 1000 impressions at 2.5 give
    // 25.
    f.searchCount = first.impression * first.ctr * 0.01;
    f.strength = SingleQuotient(f.avgImpr, f.avgPriceWeek);
    // Both averages are widened before multiplying, and the divisor is the first day's cvr, not
    // the average cvr.
    f.ratio =
        SingleQuotient(static_cast<double>(f.avgCtr) * static_cast<double>(f.avgComp), first.cvr);
    f.firstDayAvgPrice = days.front().avgPrice;
    return f;
}

Grade GradeOf(float ratio) {
    return static_cast<Grade>(LadderStep(ratio, kGradeLimits));
}

const GradeLook& LookOf(Grade grade) {
    // There is no bounds check, so grade must be one of the enum's five values.
    return kLooks[static_cast<std::size_t>(grade)];
}

std::optional<Grade> GradeOfWord(std::string_view gbkWord) {
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        // Words are compared after conversion to GBK, the encoding of the argument; the first look
        // whose word matches wins.
        if (Gbk(kLooks[i].word) == gbkWord)
            return static_cast<Grade>(i);
    }
    return std::nullopt;
}

AnalysisCells CellsOf(const std::optional<KeywordFigures>& figures) {
    AnalysisCells cells;
    if (!figures) {
        // These are the same counts of cells as with data, all empty.
        cells.figures.assign(5, Text());
        cells.grading.assign(3, Text());
        return cells;
    }
    const KeywordFigures& f = *figures;
    cells.figures = {
        FormatFixed(f.searchCount, 0),
        Pair(FormatFixed(f.avgImpr, 0), FormatFixed(f.deltaImpr, 0)),
        Pair(FormatFixed(f.avgCtr, 2), FormatFixed(f.deltaCtr, 2)),
        Pair(FormatFixed(f.avgCvr, 2), FormatFixed(f.deltaCvr, 2)),
        MarketPriceYuanText(f.firstDayAvgPrice),
    };
    // With no ratio the grade stays empty, so the grade word cell is blank while the ratio cell
    // shows the no-ratio mark.
    if (f.ratio)
        cells.grade = GradeOf(*f.ratio);
    cells.grading = {
        FixedOrMark(f.ratio, 1),
        cells.grade ? Gbk(LookOf(*cells.grade).word) : Text(),
        FixedOrMark(f.strength, 1),
    };
    return cells;
}

} // namespace dalmiro
