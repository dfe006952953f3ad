/*
 * Builds fast mining's result row: the reply's figures go into their columns as text, and only the
 * platform multiple is computed, from ctr, cvr and the average price.
 */
#include "mining_tab/fast_row.h"

#include "app/figure_texts.h"
#include "app/main_window_controls.h"
#include "util/numbers.h"

#include <cmath>
#include <string>

namespace dalmiro {

namespace columns = main_window::mining_columns;

Text PlatformMultipleText(std::string_view ctr, std::string_view cvr,
                          std::string_view avgPriceYuan) {
    const double price = TextToNumber(avgPriceYuan);
    // Checked before dividing, so an empty or unreadable price gives the no-ratio mark instead of
    // an infinite quotient.
    if (price == 0)
        return Gbk(figure_texts::kNoRatio);
    // For ctr 5, cvr 2 and price 0.8, the quotient is 12.5, written "12.5".
    const double multiple = TextToNumber(ctr) * TextToNumber(cvr) / price;
    if (!std::isfinite(multiple))
        return Gbk(figure_texts::kNoRatio);
    return FormatFixed(multiple, 1);
}

std::vector<Text> FastMiningRow(int number, const RelatedWordFigures& word) {
    // Cells not assigned below, the item count and the search multiple, stay empty.
    std::vector<Text> row(columns::kCount);
    row[columns::kNumber] = std::to_string(number);
    row[columns::kKeyword] = word.word;
    row[columns::kImpressions] = word.pv;
    row[columns::kClickRate] = word.ctr;
    row[columns::kConversionRate] = word.cvr;
    row[columns::kBid] = word.avgPriceYuan;
    row[columns::kPlatformMultiple] = PlatformMultipleText(word.ctr, word.cvr, word.avgPriceYuan);
    row[columns::kTrafficValue] = word.competition;
    return row;
}

} // namespace dalmiro
