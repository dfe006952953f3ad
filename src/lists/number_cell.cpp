/*
 * Decides whether a cell's whole text is a plain decimal number and, if so, gives its value and
 * how many decimals to show. NumberInCell walks the text once by position: an optional minus, the
 * integer digits, an optional point with fraction digits, then an optional exponent. Any character
 * left over rejects the text, and DigitsFrom measures each run of digits. Next it counts
 * significant digits so that no more than 15 are kept. Only a text of accepted shape is parsed,
 * with std::from_chars.
 */
#include "lists/number_cell.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace dalmiro {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the run of digits starting at `from`.
std::size_t DigitsFrom(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - from;
}

constexpr int kMaxSignificantDigits = 15; // what a double holds exactly

} // namespace

std::optional<NumberCell> NumberInCell(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-')
        ++at;
    const std::size_t integerDigits = DigitsFrom(text, at);
    // A leading zero is allowed only as the sole integer digit, so "0.5" passes while "007" and
    // "-01" fail; "-" alone and ".5" have no integer digits at all.
    if (integerDigits == 0 || (integerDigits > 1 && text[at] == '0'))
        return std::nullopt;
    const std::string_view integer = text.substr(at, integerDigits);
    at += integerDigits;

    std::string_view fraction;
    int decimals = 0;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionDigits = DigitsFrom(text, at + 1);
        if (fractionDigits == 0)
            return std::nullopt;
        fraction = text.substr(at + 1, fractionDigits);
        decimals = static_cast<int>(fractionDigits);
        at += 1 + fractionDigits;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
            ++exponent;
        const std::size_t exponentDigits = DigitsFrom(text, exponent);
        if (exponentDigits == 0)
            return std::nullopt;
        at = exponent + exponentDigits;
        decimals = -1;
    }
    if (at != text.size())
        return std::nullopt;

    // Significant digits: those of integer and fraction without the zeros that lead them.
    const std::string digits = std::string(integer) + std::string(fraction);
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        if (text.front() == '-')
            return std::nullopt; // a negative zero shows as "0"
    } else {
        const std::size_t lastNonZero = digits.find_last_not_of('0');
        // Trailing zeros count unless an exponent is written: "120.50" gives digits "12050" and 5
        // significant, while "1200e3" counts only "12", which is 2.
        const std::size_t significant =
            decimals < 0 ? lastNonZero - firstNonZero + 1 : digits.size() - firstNonZero;
        if (significant > static_cast<std::size_t>(kMaxSignificantDigits))
            return std::nullopt;
    }

    NumberCell cell;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cell.value);
    // An exponent too large for a double, such as "1e400", fails here as out of range.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(cell.value))
        return std::nullopt;
    if (cell.value == 0 && firstNonZero != std::string::npos)
        return std::nullopt; // an exponent so small the number underflows to 0
    cell.decimals = decimals;
    return cell;
}

} // namespace dalmiro
