#pragma once
// Bids: the back office counts them in fen (1/100 yuan), the ranking list shows them in yuan
// followed by "元", and the merchant types them in yuan.
#include "app/bid_range.h" // BidYuanText, IsBidInRange
#include "util/text.h"

#include <optional>
#include <string_view>

namespace dalmiro {

// The number of a shown bid without its unit: "0.35元" gives "0.35"; other text is kept.
Text BidYuanNumber(std::string_view shown);

// A bid the merchant typed in yuan, as whole fen rounded to the nearest fen (half a fen up).
// Surrounding spaces, a trailing "元" and full-width digits are accepted. Empty when the text
// is not a plain decimal amount or has more digits before the point than any amount could
// (six); whether the platform takes the amount is IsBidInRange's question.
std::optional<long long> ParseBidFen(std::string_view typedGbk);

// Whether a new bid is a jump the merchant confirms before it is sent: more than three times
// the current bid and at least 1 元 (a slipped point, 35 for 0.35). A current bid that is not
// known counts as none.
bool IsBidJump(std::optional<long long> currentFen, long long newFen);

// The bid question's prompt, naming the keyword (GBK) it changes.
Text BidPrompt(const Text& keyword);

// The question before a jump: "确定把「连衣裙」的出价从 0.35元 改为 35元？" (without "从 …" when
// the current bid is not known).
Text BidJumpQuestion(const Text& keyword, std::optional<long long> currentFen, long long newFen);

} // namespace dalmiro
