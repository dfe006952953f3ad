// UrlEncode and PercentEncodeGbk, which put keywords (typed, imported or mined from replies) into
// addresses and form bodies: every byte comes back out of the encoding, and nothing but the
// escapes and the kept-safe bytes is written.
//
// Input: a byte whose lowest bit asks for the keep-safe form, then the GBK text.
#include "fuzz_check.h"
#include "util/url_encode.h"

#include <cstdint>
#include <optional>

namespace dalmiro::fuzz {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1; // lower-case digits are not written
}

bool IsKeptSafe(unsigned char b) {
    return (b >= 0x2C && b <= 0x39) || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// The bytes of an encoded text; nothing when it holds anything but "%XX" escapes and, when
// allowed, kept-safe bytes.
std::optional<std::string> Decoded(std::string_view encoded, bool keptSafeAllowed) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size();) {
        const auto c = static_cast<unsigned char>(encoded[i]);
        if (c == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
            HexValue(encoded[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 3;
        } else if (keptSafeAllowed && IsKeptSafe(c)) {
            out += static_cast<char>(c);
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    using namespace dalmiro::fuzz;
    FuzzInput input(data, size);
    const bool keepSafe = (input.Byte() & 1) != 0;
    const std::string_view gbk = input.Rest();

    const std::string utf8 = GbkToUtf8(gbk);
    const std::string encoded = UrlEncode(gbk, keepSafe);
    const std::optional<std::string> decoded = Decoded(encoded, keepSafe);
    FUZZ_CHECK(decoded.has_value());
    FUZZ_CHECK(*decoded == utf8);
    if (!keepSafe) {
        FUZZ_CHECK(encoded.size() == 3 * utf8.size());
    }
    // A kept-safe byte is never escaped in the keep-safe form.
    for (std::size_t i = 0; keepSafe && i < encoded.size(); ++i) {
        if (encoded[i] == '%') {
            const auto escaped = static_cast<unsigned char>(HexValue(encoded[i + 1]) * 16 +
                                                            HexValue(encoded[i + 2]));
            FUZZ_CHECK(!IsKeptSafe(escaped));
            i += 2;
        }
    }

    const std::string gbkEncoded = PercentEncodeGbk(gbk);
    FUZZ_CHECK(gbkEncoded.size() == 3 * gbk.size());
    const std::optional<std::string> gbkDecoded = Decoded(gbkEncoded, false);
    FUZZ_CHECK(gbkDecoded.has_value() && *gbkDecoded == gbk);
    return 0;
}
