// The figures of one keyword's row as pure computations: the grading of the two multiples at and
// around their thresholds, the day records the averages take, and the pause read from the delay
// box. The figures of whole rows from the services' replies are shown in fetch_data_test.cpp.
#include "mining_tab/keyword_figures.h"

#include "app/figure_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace dalmiro {
namespace {

TEST(GradedMultiple, GradesOnItsLadderWithTheTolerance) {
    const std::string none(figure_texts::kNoRatio);
    const std::span<const double> platform = kPlatformMultipleLadder;
    const std::span<const double> search = kSearchMultipleLadder;
    const struct {
        float multiple;
        std::span<const double> ladder;
        const char* shown; // UTF-8
    } cases[] = {
        {-2.0f, platform, "-2.0| 很差"},
        {0.0f, platform, "0.0| 很差"},
        // 0.3 held as a float lies above 0.3, within the tolerance; the next floats lie beyond it.
        {0.3f, platform, "0.3| 很差"},
        {0.3000002f, platform, "0.3| 一般"},
        {1.0f, platform, "1.0| 一般"},
        {1.25f, platform, "1.3| 很好"},
        {5.0f, platform, "5.0| 很好"},
        {10.0f, platform, "10.0| 高级词"},
        {10.000001f, platform, "10.0| 神祠"},
        {1.0f, search, "1.0| 很差"},
        {5.0f, search, "5.0| 一般"},
        {10.0f, search, "10.0| 很好"},
        {50.0f, search, "50.0| 高级词"},
        {50.1f, search, "50.1| 神祠"},
        // No finite number: the mark, without a grade.
        {std::numeric_limits<float>::infinity(), platform, none.c_str()},
        {-std::numeric_limits<float>::infinity(), search, none.c_str()},
        {std::numeric_limits<float>::quiet_NaN(), platform, none.c_str()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GbkToUtf8(GradedMultiple(c.multiple, c.ladder)), c.shown) << c.multiple;
}

TEST(FiguresOfKeyword, AveragesTakeRecordsSevenToOneOnly) {
    std::vector<MarketDay> days(7, MarketDay{"70", "0", "1", "0", "14", "250"});
    // An eighth record is past the period: it does not count, neither in the averages nor as the
    // first record.
    days.push_back({"99999", "0", "99", "0", "99", "999"});
    days[0].cvr = "7";
    days[0].avgPrice = "5";
    const MetricsRowFigures figures = FiguresOfKeyword(days, 7, -50);
    EXPECT_EQ(figures.cells,
              (std::vector<Text>{"70", "7", "1.00", "13.00", "0.05", "1.9" + Gbk("| 很好"),
                                 "10.0" + Gbk("| 很好"), "-65.0"}));
    EXPECT_FALSE(figures.alert);
}

TEST(FiguresOfKeyword, EachColumnShowsTheFieldItsTitleNames) {
    // Each field of its own, the first record unlike the others: a column showing another field
    // than its title names shows another figure. "出价" is the first record's avgPrice in yuan;
    // the platform multiple divides by the first record's cvr, as it always has.
    std::vector<MarketDay> days(7, MarketDay{"7000", "350", "3", "180", "24", "125"});
    days[0] = {"7700", "360", "4", "200", "31", "118"};
    const MetricsRowFigures figures = FiguresOfKeyword(days, 355, 30);
    // 展现数, 宝贝数量, 点击率, 转化率, 出价, 倍数| 直通车, 倍数| 淘宝, 流量价值
    EXPECT_EQ(figures.cells,
              (std::vector<Text>{"7100", "355", "3.14", "25.00", "1.18", "2.5" + Gbk("| 很好"),
                                 "20.0" + Gbk("| 高级词"), "75.0"}));
}

TEST(DelayMicroseconds, ReadsMillisecondsFromTheDelayBox) {
    constexpr std::int32_t kLongest = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* text; // UTF-8
        std::int32_t microseconds;
    } cases[] = {
        {"2400", 2'400'000},
        {"1.5", 1'500},
        {"0.0019", 1},
        {"0.0004", 0},
        {"2400毫秒", 2'400'000},
        {"２４００", 2'400'000},
        {" 30", 30'000},
        {"0", 0},
        {"", 0},
        {"快", 0},
        {"-300", 0},
        {"99999999", kLongest},
        {"1e400", kLongest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelayMicroseconds(Gbk(c.text)), c.microseconds) << c.text;
}

} // namespace
} // namespace dalmiro
