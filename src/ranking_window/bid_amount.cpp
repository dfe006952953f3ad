/*
 * Turns a bid the merchant typed in yuan into whole fen, and builds the texts around a bid change:
 * the prompt naming the keyword, and the question asked when IsBidJump finds a steep rise.
 * ParseBidFen trims the text, drops the unit through BidYuanNumber and maps full-width digits
 * through AsciiDigits, then reads the digits as integers, so rounding never goes through floating
 * point.
 */
#include "ranking_window/bid_amount.h"

#include "app/bid_range.h"
#include "ranking_window/ranking_texts.h"
#include "util/numbers.h"

namespace dalmiro {

namespace {

// A bid is confirmed first when it is more than this many times the current one and at least
// kJumpFromFen.
constexpr long long kJumpFactor = 3;
// With a current bid of 35 fen, 3500 is a jump (at least 100, and more than 105); with 20 fen, 90
// is not, being under 100.
constexpr long long kJumpFromFen = 100;

std::string_view TrimSpaces(std::string_view text) {
    const std::string_view spaces = " \t\r\n";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return {};
    // find_last_not_of cannot miss here, since a non-space was found at `first`.
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// Full-width digits and point (GBK A3B0..A3B9, A3AE) as ASCII; other bytes as they are.
std::string AsciiDigits(std::string_view gbk) {
    std::string out;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        // A 0xA3 in the last byte, or followed by any other byte, is copied as it is, and the next
        // byte gets its own pass.
        if (lead == 0xA3 && i + 1 < gbk.size()) {
            const auto trail = static_cast<unsigned char>(gbk[i + 1]);
            if (trail >= 0xB0 && trail <= 0xB9) {
                out += static_cast<char>('0' + (trail - 0xB0));
                ++i;
                continue;
            }
            if (trail == 0xAE) {
                out += '.';
                ++i;
                continue;
            }
        }
        out += static_cast<char>(lead);
    }
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

Text BidYuanNumber(std::string_view shown) {
    const Text yuan = Gbk(kBidUnit);
    if (shown.ends_with(yuan))
        shown.remove_suffix(yuan.size());
    return Text(TrimSpaces(shown));
}

std::optional<long long> ParseBidFen(std::string_view typedGbk) {
    // Trimmed before the unit is cut, so a "元" followed by spaces is still found; BidYuanNumber
    // trims again between number and unit.
    std::string text = AsciiDigits(BidYuanNumber(TrimSpaces(typedGbk)));
    // Digits, at most one point, at least one digit: read exactly, so 0.285 rounds to 29 fen
    // instead of falling to 28 through binary floating point.
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // "." and "" give nothing; "5." gives 500 and ".5" gives 50. A second point lands in
    // `fraction` and fails the digit check.
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    for (const std::string* part : {&whole, &fraction})
        for (char c : *part)
            if (!IsDigit(c))
                return std::nullopt;
    const auto firstDigit = whole.find_first_not_of('0');
    // Leading zeros do not count toward the six digits, which keeps yuan * 100 far from overflow.
    if (firstDigit != std::string::npos && whole.size() - firstDigit > 6)
        return std::nullopt;
    long long yuan = 0;
    for (char c : whole)
        yuan = yuan * 10 + (c - '0');
    const auto digit = [&](std::size_t i) { return i < fraction.size() ? fraction[i] - '0' : 0; };
    // "0.285": 0 + 2*10 + 8 = 28, and the third digit 5 rounds it up to 29. Digits past the third
    // are ignored, so "0.2849" gives 28.
    long long fen = yuan * 100 + digit(0) * 10 + digit(1);
    if (digit(2) >= 5)
        ++fen;
    return fen;
}

bool IsBidJump(std::optional<long long> currentFen, long long newFen) {
    // With no known current bid, any bid of at least 100 fen is a jump.
    return newFen >= kJumpFromFen && (!currentFen || newFen > kJumpFactor * *currentFen);
}

Text BidPrompt(const Text& keyword) {
    return Gbk(ranking_texts::kKeywordOpen) + keyword + Gbk(ranking_texts::kBidPromptTail);
}

Text BidJumpQuestion(const Text& keyword, std::optional<long long> currentFen, long long newFen) {
    namespace texts = ranking_texts;
    Text question = Gbk(texts::kBidJumpHead) + keyword;
    if (currentFen)
        question += Gbk(texts::kBidJumpFrom) + BidYuanText(static_cast<double>(*currentFen)) +
                    Gbk(texts::kBidJumpTo);
    else
        question += Gbk(texts::kBidJumpWithoutCurrent);
    return question + BidYuanText(static_cast<double>(newFen)) + Gbk(texts::kBidJumpEnd);
}

} // namespace dalmiro
