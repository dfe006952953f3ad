#pragma once
// The result row fast mining ("极速") writes for a new related word: its number, the word and the
// figures of the insight tool's reply as received, with the platform multiple computed from them.
#include "client/related_word_figures.h"
#include "util/text.h"

#include <string_view>
#include <vector>

namespace dalmiro {

// ctr × cvr ÷ avgPriceYuan, each read by the program's number rule, written with one decimal
// ("12.5"). The no-ratio mark (app/figure_texts.h) when avgPriceYuan reads as zero (zero, empty or
// no number) or the quotient is no finite number.
Text PlatformMultipleText(std::string_view ctr, std::string_view cvr,
                          std::string_view avgPriceYuan);

// The ten cells of the result row: number, word, pv, (item count empty), ctr, cvr, avgPriceYuan,
// the platform multiple, (search multiple empty), competition.
std::vector<Text> FastMiningRow(int number, const RelatedWordFigures& word);

} // namespace dalmiro
