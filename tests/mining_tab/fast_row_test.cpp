// The row fast mining writes, and its platform multiple ctr × cvr ÷ avgPriceYuan.
#include "mining_tab/fast_row.h"

#include "app/figure_texts.h"
#include "app/main_window_controls.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

namespace columns = main_window::mining_columns;

TEST(FastRow, ThePlatformMultipleHasOneDecimalOrTheNoRatioMark) {
    const Text mark = Gbk(figure_texts::kNoRatio);
    const struct {
        const char* ctr;
        const char* cvr;
        const char* avgPriceYuan;
        Text multiple;
    } cases[] = {
        {"2.5", "4", "0.8", "12.5"},      {"1", "1", "3", "0.3"},
        {"1", "0.25", "1", "0.3"}, // half away from zero
        {"1", "0.15", "1", "0.2"}, // 0.15 is taken at 15 digits, not as 0.1499…
        {"3", "4", "2", "6.0"},    // always one decimal
        {"-1", "0.25", "1", "-0.3"},      {"0", "4", "0.8", "0.0"},
        {"abc", "4", "0.8", "0.0"},       // a figure without a number reads as 0
        {"２.５", "４", "０.８", "12.5"}, // full-width digits
        {"2.5%", "4", "0.8元", "12.5"},   // the leading number of the text
        {"2.5", "4", "0", mark},          {"2.5", "4", "", mark},
        {"2.5", "4", "n/a", mark},        {"2.5", "4", "-0", mark},
        {"1e308", "1e308", "1", mark}, // no finite quotient
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ctr) + " " + c.cvr + " " + c.avgPriceYuan);
        EXPECT_EQ(PlatformMultipleText(Gbk(c.ctr), Gbk(c.cvr), Gbk(c.avgPriceYuan)), c.multiple);
    }
}

TEST(FastRow, TheFiguresGoToTheirColumnsAsReceived) {
    const RelatedWordFigures word{.word = Gbk("雪纺连衣裙"),
                                  .pv = "1,234",
                                  .click = "56",
                                  .avgPrice = "80",
                                  .competition = "789",
                                  .ctr = "2.50",
                                  .cvr = "4.0",
                                  .avgPriceYuan = "0.80"};
    std::vector<Text> expected(columns::kCount);
    expected[columns::kNumber] = "0";
    expected[columns::kKeyword] = Gbk("雪纺连衣裙");
    expected[columns::kImpressions] = "1,234";
    expected[columns::kClickRate] = "2.50";
    expected[columns::kConversionRate] = "4.0";
    expected[columns::kBid] = "0.80";
    expected[columns::kPlatformMultiple] = "12.5";
    expected[columns::kTrafficValue] = "789";
    EXPECT_EQ(FastMiningRow(0, word), expected);
    EXPECT_EQ(FastMiningRow(41, word)[columns::kNumber], "41");
}

} // namespace
} // namespace dalmiro
