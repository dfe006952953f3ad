// The code-page conversions between the program's GBK text and the UTF-8, UTF-16 and Big5 of the
// outside: replies, pastes and files. What must hold on any bytes: UTF-8 out is well formed, a
// text survives GBK -> UTF-8 -> GBK whenever every byte of it was read as a character, a second
// round trip changes nothing, every character of valid UTF-8 becomes one character, and the
// UTF-16 route gives the same text as the direct one.
//
// Input: the bytes, read as GBK, as UTF-8 and as Big5.
#include "fuzz_check.h"
#include "util/text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dalmiro::fuzz {
namespace {

// The code points of well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF);
// nothing when the bytes are not.
std::optional<std::vector<char32_t>> CodePoints(std::string_view s) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (b < 0x80) {
            length = 1;
            cp = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1F;
            least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0F;
            least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (s.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                return std::nullopt;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        points.push_back(cp);
        i += length;
    }
    return points;
}

std::string UpToZero(std::string s) {
    s.resize(std::min(s.size(), s.find('\0')));
    return s;
}

bool EndsInZeroUnit(const std::string& wide) {
    return wide.size() >= 2 && wide.size() % 2 == 0 && wide[wide.size() - 1] == '\0' &&
           wide[wide.size() - 2] == '\0';
}

constexpr char32_t kReplacement = 0xFFFD;

void CheckGbk(std::string_view gbk) {
    const std::string utf8 = GbkToUtf8(gbk);
    const std::optional<std::vector<char32_t>> points = CodePoints(utf8);
    FUZZ_CHECK(points.has_value());
    const Text again = Utf8ToGbk(utf8);
    // Every byte read as (part of) a character: the text comes back as it was.
    if (std::find(points->begin(), points->end(), kReplacement) == points->end()) {
        FUZZ_CHECK(again == gbk);
    }
    FUZZ_CHECK(Utf8ToGbk(GbkToUtf8(again)) == again);
    // Through UTF-16: the same text, up to the first zero.
    const std::string wide = WideFromText(gbk, kCodePageGbk);
    FUZZ_CHECK(EndsInZeroUnit(wide));
    FUZZ_CHECK(TextFromWide(wide, kCodePageUtf8) == UpToZero(utf8));
    FUZZ_CHECK(WideFromText(gbk, kCodePageAnsi) == wide);
}

void CheckUtf8(std::string_view utf8) {
    const Text gbk = Utf8ToGbk(utf8);
    const std::string back = GbkToUtf8(gbk);
    const std::optional<std::vector<char32_t>> backPoints = CodePoints(back);
    FUZZ_CHECK(backPoints.has_value());
    FUZZ_CHECK(GbkToUtf8(Utf8ToGbk(back)) == back);
    if (const std::optional<std::vector<char32_t>> points = CodePoints(utf8)) {
        // One character for one: the same, or a stand-in for one GBK cannot hold; ASCII as is.
        FUZZ_CHECK(points->size() == backPoints->size());
        for (std::size_t i = 0; i < points->size(); ++i) {
            FUZZ_CHECK((*points)[i] >= 0x80 || (*backPoints)[i] == (*points)[i]);
        }
    }
    const std::string wide = WideFromText(utf8);
    FUZZ_CHECK(EndsInZeroUnit(wide));
    FUZZ_CHECK(TextFromWide(wide, kCodePageGbk) == UpToZero(gbk));
}

void CheckBig5(std::string_view big5) {
    const Text gbk = Big5ToSimplifiedGbk(big5);
    // What comes out is GBK that reads back without a malformed byte.
    const std::optional<std::vector<char32_t>> points = CodePoints(GbkToUtf8(gbk));
    FUZZ_CHECK(points.has_value());
    FUZZ_CHECK(std::find(points->begin(), points->end(), kReplacement) == points->end());
    const std::string wide = WideFromText(big5, kCodePageBig5);
    FUZZ_CHECK(EndsInZeroUnit(wide));
    const Text plain = TextFromWide(wide, kCodePageBig5);
    FUZZ_CHECK(plain.size() <= big5.size());
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckGbk(bytes);
    CheckUtf8(bytes);
    CheckBig5(bytes);
    return 0;
}
