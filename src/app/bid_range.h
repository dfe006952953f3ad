#pragma once
// Bids as the platform takes them and as the program shows them. The platform counts bids in fen
// (1/100 yuan) and takes them from 0.05 元 to 99.99 元: every bid the program sends stays within
// them, whichever command makes it. Every list, preview and trend shows a bid in yuan followed by
// "元".
#include "util/text.h"

#include <string_view>

namespace dalmiro {

inline constexpr long long kLowestBidFen = 5;
inline constexpr long long kHighestBidFen = 9999;

// Whether the platform takes a bid.
constexpr bool IsBidInRange(long long fen) {
    return fen >= kLowestBidFen && fen <= kHighestBidFen;
}

// The unit after a shown bid (UTF-8).
inline constexpr std::string_view kBidUnit = "元";

// "0.35元" for 35 fen, "1元" for 100, "1.2元" for 120 (GBK).
Text BidYuanText(double fen);

} // namespace dalmiro
