#pragma once
// What "开始查询" and "重查排名" make of the back office's replies for one keyword, with no
// windows, requests or clock: the item's ad position, the figures of the seven-day market
// records, the grade of the value ratio ("倍数"), and the texts of the ranking row.
//
// The figures are seven-day averages (the sums taken in double and divided by 7 even when fewer
// records came), each kept in single precision and widened back where it is used, the first day's
// difference from its average, the search figure, the first day's average price, the value ratio
// and the promotion strength ("推广力"). Each column shows the field its title names:
// "转化率|增长率" the conversion rate (cvr), "平均出价" the average price (avgPrice) in yuan. The
// value ratio is the program's own index, which merchants know by its grades: average click-through
// rate × average competition over the first day's conversion rate, as it has always been.
#include "app/colour.h"
#include "client/market_analysis.h"
#include "util/text.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

// ---- the ad position ----

// The 1-based position of the item among the ads, the last one when it shows more than once;
// nothing when it is not among them (or the id is empty).
std::optional<int> AdPosition(std::span<const Text> adItemIds, std::string_view itemId);

// What "重查排名" shows in the rank column: the position; the not-found mark "\" when there are
// ads but none is the item; nothing (the column keeps its text) when there are no ads at all.
std::optional<Text> RecheckedRankText(std::span<const Text> adItemIds, std::string_view itemId);

// ---- the figures ----

// The days a week's figures are averaged over, whatever number of records the reply holds.
inline constexpr int kWeekDays = 7;

struct KeywordFigures {
    float avgImpr = 0;      // impressions per day
    float avgCtr = 0;       // click-through rate per day
    float avgCvr = 0;       // conversion rate per day
    float avgComp = 0;      // competition per day
    float avgPriceWeek = 0; // price per day
    int deltaImpr = 0;      // first day's impressions less the average, truncated toward zero
    float deltaCtr = 0;     // first day's click-through rate less the average
    float deltaCvr = 0;     // first day's conversion rate less the average
    double searchCount = 0; // first day's impressions × click-through rate ÷ 100
    // Average impressions over the average price; none when that price is zero.
    std::optional<float> strength;
    // Average click-through rate × average competition over the first day's conversion rate;
    // none when that rate is zero.
    std::optional<float> ratio;
    Text firstDayAvgPrice; // the first day's average price in fen, as the reply spells it
};

// The figures of the day records (the first is day 1; records past the seventh are not used).
// Nothing when there is no record: the data are missing, not zero.
std::optional<KeywordFigures> FiguresOfDays(std::span<const MarketDay> days);

// ---- the grade ----

enum class Grade {
    Poor,     // "很差": ratio at most 0.1
    Fair,     // "一般": at most 1
    Good,     // "很好": at most 5, blue
    Advanced, // "高级词": at most 10, orange
    Top,      // "神祠": above 10, red, with the alert sound
};

struct GradeLook {
    std::string_view word;        // UTF-8
    std::optional<Colour> colour; // the grade cell's text colour; none: the list's own
    bool sound = false;           // the alert plays
};

// Each limit is tested with the tolerance of util/numbers.h, the ratio widened from single
// precision: exactly 0.1 is "很差", 0.1000002 (as a float) already "一般".
Grade GradeOf(float ratio);
const GradeLook& LookOf(Grade grade);
// The grade whose word this is, if any (a cell's text).
std::optional<Grade> GradeOfWord(std::string_view gbkWord);

// ---- the row ----

// The texts the analysis writes into a ranking row, and the grade they show.
struct AnalysisCells {
    // Columns 4 to 8: search figure, impressions | change, click-through rate | change,
    // conversion rate | change, the first day's average price in yuan. All empty when the market
    // data are missing.
    std::vector<Text> figures;
    // Columns 10 to 12: ratio, grade word, strength. A ratio or strength whose divisor is zero
    // shows the no-ratio mark (app/figure_texts.h); no ratio, no grade. All empty when the market
    // data are missing.
    std::vector<Text> grading;
    std::optional<Grade> grade;
};

AnalysisCells CellsOf(const std::optional<KeywordFigures>& figures);

} // namespace dalmiro
