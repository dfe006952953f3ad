#pragma once
// The bids the platform takes, in fen (1/100 yuan): from 0.05 元 to 99.99 元. Every bid the
// program sends stays within them, whichever command makes it.
namespace dalmiro {

inline constexpr long long kLowestBidFen = 5;
inline constexpr long long kHighestBidFen = 9999;

} // namespace dalmiro
