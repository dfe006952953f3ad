// Reading numbers out of text (TextToNumber, TextToInt) and writing them back (FormatFixed,
// FormatSignificant): figures from replies, cells and edit boxes.
//
// Input: a byte choosing the decimals and significant digits, then the text.
#include "fuzz_check.h"
#include "util/numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace dalmiro::fuzz {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The GBK full-width form (A3 xx) of every character a number is written with.
std::string FullWidth(std::string_view ascii) {
    std::string out;
    for (const char c : ascii) {
        unsigned char trail = 0;
        if (IsDigit(c)) {
            trail = static_cast<unsigned char>(0xB0 + (c - '0'));
        } else if (c == '+') {
            trail = 0xAB;
        } else if (c == '-') {
            trail = 0xAD;
        } else if (c == '.') {
            trail = 0xAE;
        } else if (c == 'e') {
            trail = 0xE5;
        } else if (c == 'E') {
            trail = 0xC5;
        }
        if (trail == 0) {
            out += c;
        } else {
            out += '\xA3';
            out += static_cast<char>(trail);
        }
    }
    return out;
}

// What follows "-"? and a non-empty run of digits at the start of `s`; nullopt when `s` does not
// start so.
std::optional<std::string_view> AfterWholePart(std::string_view s) {
    if (s.starts_with('-')) {
        s.remove_prefix(1);
    }
    const auto digits =
        static_cast<std::size_t>(std::find_if_not(s.begin(), s.end(), IsDigit) - s.begin());
    if (digits == 0) {
        return std::nullopt;
    }
    return s.substr(digits);
}

// "." and one digit or more.
bool IsFraction(std::string_view s) {
    return s.size() > 1 && s.front() == '.' && std::all_of(s.begin() + 1, s.end(), IsDigit);
}

// "-"? digits, then "." and exactly `decimals` digits when decimals > 0.
bool IsFixedForm(std::string_view s, int decimals) {
    const std::optional<std::string_view> rest = AfterWholePart(s);
    if (!rest) {
        return false;
    }
    if (decimals == 0) {
        return rest->empty();
    }
    return rest->size() == static_cast<std::size_t>(decimals) + 1 && IsFraction(*rest);
}

// "-"? digits, optionally "." and digits of which the last is not 0.
bool IsSignificantForm(std::string_view s) {
    const std::optional<std::string_view> rest = AfterWholePart(s);
    return rest && (rest->empty() || (IsFraction(*rest) && rest->back() != '0'));
}

void CheckReading(std::string_view text) {
    const double value = TextToNumber(text);
    FUZZ_CHECK(!std::isnan(value));
    const double truncated = std::trunc(value);
    const int expectedInt = truncated >= INT_MAX   ? INT_MAX
                            : truncated <= INT_MIN ? INT_MIN
                                                   : static_cast<int>(truncated);
    FUZZ_CHECK(TextToInt(text) == expectedInt);
    if (IsAscii(text)) {
        // Full-width characters read as their ASCII forms.
        const double wide = TextToNumber(FullWidth(text));
        FUZZ_CHECK(wide == value && std::signbit(wide) == std::signbit(value));
    }
}

void CheckWriting(double value, unsigned char choice) {
    if (!std::isfinite(value)) {
        FUZZ_CHECK(FormatFixed(value, 2).empty() && FormatSignificant(value).empty());
        return;
    }
    const int decimals = choice % 31;
    const std::string fixed = FormatFixed(value, decimals);
    FUZZ_CHECK(IsFixedForm(fixed, decimals));
    // The value is first taken to 15 significant digits, then rounded half away from zero.
    const double back = TextToNumber(fixed);
    const double fixedTolerance =
        0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 2e-14 * std::fabs(value);
    FUZZ_CHECK(std::fabs(back - value) <= fixedTolerance);

    const int digits = 1 + choice % 17;
    const std::string significant = FormatSignificant(value, digits);
    FUZZ_CHECK(IsSignificantForm(significant));
    const double again = TextToNumber(significant);
    const double significantTolerance =
        (0.5 * std::pow(10.0, 1 - digits) + 1e-15) * std::fabs(value) + 1e-320;
    FUZZ_CHECK(std::fabs(again - value) <= significantTolerance);
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro::fuzz;
    FuzzInput input(data, size);
    const unsigned char choice = input.Byte();
    const std::string_view text = input.Rest();
    CheckReading(text);
    CheckWriting(dalmiro::TextToNumber(text), choice);
    return 0;
}
