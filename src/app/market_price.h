#pragma once
// How the result lists show a market price. The back office reports its prices in fen (1/100
// yuan), as it reports the maximum bids; the ranking list and the mining list show them in yuan
// with two decimals and no unit ("1.25" for 125), as the insight tool spells its own
// avgPriceYuan, which fast mining shows as it comes.
#include "util/numbers.h"
#include "util/text.h"

#include <string_view>

namespace dalmiro {

// The price the reply spells in fen, in yuan; empty when the reply gave none.
inline Text MarketPriceYuanText(std::string_view fen) {
    if (fen.empty())
        return {};
    return FormatFixed(TextToNumber(fen) / 100, 2);
}

} // namespace dalmiro
