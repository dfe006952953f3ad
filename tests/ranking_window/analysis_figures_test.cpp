// The ranking analysis' own computations: the ad position, the week's figures and their texts,
// and the grade of the ratio.
#include "ranking_window/analysis_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace dalmiro {
namespace {

// A day record from its figures, spelled as the back office sends them.
MarketDay Day(const std::string& impression, const std::string& price, const std::string& ctr,
              const std::string& competition, const std::string& cvr,
              const std::string& avgPrice = "125") {
    // Fields go in the order impression, price, click-through rate, competition, conversion rate,
    // average price; the default of 125 fen shows as "1.25".
    return {impression, price, ctr, competition, cvr, avgPrice};
}

// The worked example's day: 1000 impressions, price 100, click-through rate 2, competition 50,
// conversion rate 20; and an average price of 125 fen.
MarketDay ExampleDay() {
    return Day("1000", "100", "2", "50", "20");
}

std::vector<MarketDay> Repeated(int count, const MarketDay& day) {
    return std::vector<MarketDay>(static_cast<std::size_t>(count), day);
}

// The list must not be empty, since its front is overwritten.
std::vector<MarketDay> WithFirst(std::vector<MarketDay> days, const MarketDay& first) {
    days.front() = first;
    return days;
}

// Positions count from 1 and the last match wins: "42" sits in the second and fifth places, giving
// 5. The rechecked text is "\\" whenever ads are listed but the item is not among them, and none
// when no ads came back.
TEST(AdPosition, TheLastPositionOfTheItemWins) {
    const std::vector<Text> ads = {"11", "42", "13", "14", "42", "16"};
    const struct {
        std::vector<Text> ads;
        std::string item;
        std::optional<int> position;
        std::optional<Text> rechecked;
    } cases[] = {
        {ads, "42", 5, "5"},
        {ads, "11", 1, "1"},
        {ads, "16", 6, "6"},
        {ads, "99", std::nullopt, "\\"},        // listed ads, not the item
        {ads, "4", std::nullopt, "\\"},         // ids compare whole, not by prefix
        {ads, "", std::nullopt, "\\"},          // no item chosen
        {{}, "42", std::nullopt, std::nullopt}, // no ads: the column keeps its text
        {{"7", "7", "7"}, "7", 3, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(AdPosition(c.ads, c.item), c.position);
        EXPECT_EQ(RecheckedRankText(c.ads, c.item), c.rechecked);
    }
}

// Column 4 is the first day's impressions × click-through rate × 0.01 (1000 × 2 × 0.01 = 20). Next
// come average and first-day change for impressions, click-through rate and conversion rate, then
// the first day's average price in yuan. Column 10 is average click-through rate × average
// competition ÷ first-day conversion rate (2 × 50 ÷ 20 = 5.0), then its grade word, then average
// impressions ÷ average price (1000 ÷ 100 = 10.0).
TEST(AnalysisCells, TheWeeksFiguresAreAveragedOverSevenDaysAndWritten) {
    // Impressions of 960, 1000 and five times 980 average 980. The first day's change is then 960
    // − 980 = −20, and the last column is 980 ÷ 100 = 9.8.
    std::vector<MarketDay> risingImpressions = Repeated(7, ExampleDay());
    risingImpressions[0].impression = "960";
    risingImpressions[1].impression = "1000";
    risingImpressions[2].impression = "980";
    for (int d = 3; d < 7; ++d)
        risingImpressions[d].impression = "980";
    // Click-through rates of 1 and six times 3 average 19 ÷ 7 ≈ 2.71. That gives a change of
    // −1.71, a ratio of 2.71 × 50 ÷ 20 ≈ 6.8 and a column 4 of 1000 × 1 × 0.01 = 10.
    std::vector<MarketDay> fallingCtr = Repeated(7, Day("1000", "100", "3", "50", "20"));
    fallingCtr[0].ctr = "1";
    std::vector<MarketDay> eightDays = Repeated(7, ExampleDay());
    // An eighth day of outsized figures, which would move every average if it were read.
    eightDays.push_back(Day("9000000", "1", "900", "900", "1", "9"));
    // Each field of its own, the first day unlike the others: a column showing another field
    // than its title names shows another figure.
    std::vector<MarketDay> fieldsApart =
        WithFirst(Repeated(7, Day("7000", "350", "3", "180", "24", "125")),
                  Day("7700", "360", "4", "200", "31", "118"));

    // In the fields-apart row the averages are: impressions 7100, price 2460 ÷ 7 ≈ 351.4,
    // click-through rate 22 ÷ 7 ≈ 3.14 and competition 1280 ÷ 7 ≈ 182.9. The ratio 3.14 × 182.9 ÷
    // 31 ≈ 18.5 uses the first day's conversion rate, and the last column is 7100 ÷ 351.4 ≈ 20.2.
    const struct {
        const char* name;
        std::vector<MarketDay> days;
        std::vector<Text> figures; // columns 4 to 8
        std::vector<Text> grading; // columns 10 to 12 (UTF-8)
        // None where no ratio can be formed: a first-day conversion rate of 0, or a missing one,
        // which counts as 0 in the averages (0 and six 20s average 17.14). A zero price alone only
        // blanks the last column.
        std::optional<Grade> grade;
    } cases[] = {
        {"the worked example",
         Repeated(7, ExampleDay()),
         {"20", "1000 | 0", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"5.0", "很好", "10.0"},
         Grade::Good},
        {"a first day below the average",
         risingImpressions,
         {"19", "980 | -20", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"5.0", "很好", "9.8"},
         Grade::Good},
        {"a negative change with decimals",
         fallingCtr,
         {"10", "1000 | 0", "2.71 | -1.71", "20.00 | 0.00", "1.25"},
         {"6.8", "高级词", "10.0"},
         Grade::Advanced},
        // 3000/7 impressions (the change 1000 - 428.57 truncated), 6/7 click-through rate.
        {"three records, still divided by seven",
         Repeated(3, ExampleDay()),
         {"20", "429 | 571", "0.86 | 1.14", "8.57 | 11.43", "1.25"},
         {"0.9", "一般", "10.0"},
         Grade::Fair},
        {"records past the seventh are not used",
         eightDays,
         {"20", "1000 | 0", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"5.0", "很好", "10.0"},
         Grade::Good},
        {"every field in the column its title names",
         fieldsApart,
         {"308", "7100 | 600", "3.14 | 0.86", "25.00 | 6.00", "1.18"},
         {"18.5", "神祠", "20.2"},
         Grade::Top},
        {"the first day's average price in yuan, with two decimals",
         WithFirst(Repeated(7, ExampleDay()), Day("1000", "100", "2", "50", "20", "5")),
         {"20", "1000 | 0", "2.00 | 0.00", "20.00 | 0.00", "0.05"},
         {"5.0", "很好", "10.0"},
         Grade::Good},
        {"a first day without conversions: no ratio, no grade",
         WithFirst(Repeated(7, ExampleDay()), Day("1000", "100", "2", "50", "0")),
         {"20", "1000 | 0", "2.00 | 0.00", "17.14 | -17.14", "1.25"},
         {"—", "", "10.0"},
         std::nullopt},
        {"a first day whose conversion rate is missing",
         WithFirst(Repeated(7, ExampleDay()), Day("1000", "100", "2", "50", "")),
         {"20", "1000 | 0", "2.00 | 0.00", "17.14 | -17.14", "1.25"},
         {"—", "", "10.0"},
         std::nullopt},
        {"no price all week: no strength, the ratio still graded",
         Repeated(7, Day("1000", "0", "2", "50", "20")),
         {"20", "1000 | 0", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"5.0", "很好", "—"},
         Grade::Good},
        {"a week of zeros",
         Repeated(7, Day("0", "0", "0", "0", "0", "0")),
         {"0", "0 | 0", "0.00 | 0.00", "0.00 | 0.00", "0.00"},
         {"—", "", "—"},
         std::nullopt},
        {"no competition: a zero ratio is graded",
         Repeated(7, Day("1000", "100", "2", "0", "20")),
         {"20", "1000 | 0", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"0.0", "很差", "10.0"},
         Grade::Poor},
        {"impressions beyond the int range keep the change within it",
         WithFirst(Repeated(7, Day("0", "100", "2", "50", "20")),
                   Day("90000000000", "100", "2", "50", "20")),
         {"1800000000", "12857143296 | 2147483647", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"5.0", "很好", "128571432.0"},
         Grade::Good},
    };
    // In the last row the impressions average, kept in single precision, prints as 12857143296.
    // The first day's change, 9e10 minus that average, is capped at 2147483647.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // FiguresOfDays reads no more than seven records and divides by seven even when fewer
        // come. CellsOf turns its result into texts, and the expected grading texts are converted
        // to GBK before comparing.
        const AnalysisCells cells = CellsOf(FiguresOfDays(c.days));
        EXPECT_EQ(cells.figures, c.figures);
        std::vector<Text> grading;
        for (const Text& text : c.grading)
            grading.push_back(Gbk(text));
        EXPECT_EQ(cells.grading, grading);
        EXPECT_EQ(cells.grade, c.grade);
    }
}

// No records gives no figures at all. The cells are then five and three empty texts, rather than
// zeros or dashes.
TEST(AnalysisCells, NoRecordIsMissingDataNotZeros) {
    EXPECT_FALSE(FiguresOfDays({}).has_value());
    const AnalysisCells cells = CellsOf(std::nullopt);
    EXPECT_EQ(cells.figures, std::vector<Text>(5));
    EXPECT_EQ(cells.grading, std::vector<Text>(3));
    EXPECT_FALSE(cells.grade.has_value());
}

TEST(AnalysisFigures, AveragesAreKeptInSinglePrecision) {
    // 1/7 of a click-through rate of 1 is not a double's 1/7, and the difference from the first
    // day is taken from the single-precision average.
    const auto f = FiguresOfDays(
        WithFirst(Repeated(7, Day("0", "0", "0", "0", "1")), Day("7", "0", "1", "0", "1")));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->avgCtr, static_cast<float>(1.0 / 7.0));
    EXPECT_EQ(f->avgImpr, 1.0f);
    // 7 minus the single-precision average of 1 gives 6.
    EXPECT_EQ(f->deltaImpr, 6);
    EXPECT_EQ(f->deltaCtr, static_cast<float>(1.0 - static_cast<double>(f->avgCtr)));
    // Taken from the first day alone rather than averaged, and computed in double.
    EXPECT_EQ(f->searchCount, 7 * 1 * 0.01);
}

// The limits 0.1, 1, 5 and 10 each still belong to the lower grade, as do values a few float steps
// above a limit (0.10000009 is Poor), while 0.1000002 is already Fair. Negative ratios are Poor.
TEST(GradeOf, EachLimitHoldsWithinTheTolerance) {
    const struct {
        float ratio;
        Grade grade;
    } cases[] = {
        {0.0f, Grade::Poor},       {0.1f, Grade::Poor},          {0.10000009f, Grade::Poor},
        {0.1000002f, Grade::Fair}, {1.0f, Grade::Fair},          {1.0000003f, Grade::Good},
        {5.0f, Grade::Good},       {5.000001f, Grade::Advanced}, {10.0f, Grade::Advanced},
        {10.000001f, Grade::Top},  {1e30f, Grade::Top},          {-3.0f, Grade::Poor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradeOf(c.ratio), c.grade) << c.ratio;
}

// Only Good, Advanced and Top carry a colour, and only Top a sound. GradeOfWord maps a GBK word
// back to its grade, and an empty or unknown word gives none.
TEST(GradeOf, EachGradeHasItsWordColourAndSound) {
    const struct {
        Grade grade;
        std::string_view word;
        std::optional<Colour> colour;
        bool sound;
    } cases[] = {
        {Grade::Poor, "很差", std::nullopt, false}, {Grade::Fair, "一般", std::nullopt, false},
        {Grade::Good, "很好", 0xFF0000, false},     {Grade::Advanced, "高级词", 0x0080FF, false},
        {Grade::Top, "神祠", 0x0000FF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word));
        EXPECT_EQ(LookOf(c.grade).word, c.word);
        EXPECT_EQ(LookOf(c.grade).colour, c.colour);
        EXPECT_EQ(LookOf(c.grade).sound, c.sound);
        EXPECT_EQ(GradeOfWord(Gbk(c.word)), c.grade);
    }
    EXPECT_EQ(GradeOfWord(""), std::nullopt);
    EXPECT_EQ(GradeOfWord(Gbk("好词")), std::nullopt);
}

} // namespace
} // namespace dalmiro
