/*
 * Formats a fen amount as yuan followed by the unit, in GBK.
 */
#include "app/bid_range.h"

#include "util/numbers.h"

namespace dalmiro {

Text BidYuanText(double fen) {
    return FormatSignificant(fen * 0.01) + Gbk(kBidUnit);
}

} // namespace dalmiro
