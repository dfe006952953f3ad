/*
 * Turns a file's bytes into GBK text. DetectTextFileEncoding picks the encoding from a byte-order
 * mark or, if there is none, from whether the bytes are well-formed UTF-8 beyond ASCII;
 * TextFileToGbk then drops the mark and converts. UTF-16 is assembled unit by unit and has its
 * lone surrogates replaced before ICU encodes it. TextFileEnd and WholeLinesLength share IsUtf16
 * and FindUnit, so after a UTF-16 mark they scan whole two-byte units from offset 2 and never take
 * a zero high byte for a terminator.
 */
#include "util/text_file.h"

#include "util/icu_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace dalmiro {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF,
// no sequence cut short) with at least one character beyond ASCII.
bool IsNonAsciiUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // U8_NEXT takes int32_t indexes and lengths, hence the cast.
    const auto length = static_cast<std::int32_t>(bytes.size());
    bool beyondAscii = false;
    for (std::int32_t i = 0; i < length;) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        // U8_NEXT moves i past the whole sequence and sets c negative for an ill-formed or
        // truncated one, so a single bad sequence makes the file read as GBK.
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return false;
        beyondAscii = true;
    }
    // Only ASCII, or no bytes at all, gives false, so such a file reads as GBK.
    return beyondAscii;
}

Text Utf16ToGbk(std::string_view bytes, bool bigEndian) {
    // The halving drops an odd last byte: 5 bytes give 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // Little-endian bytes 2D 4E give unit 0x4E2D; big-endian needs 4E 2D for the same unit.
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    // An unpaired surrogate becomes U+FFFD ('?' in GBK) here: the converter would refuse the whole
    // text over one at its very end.
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A valid pair such as D83D DE00 is stepped over as one; a lead at the end or a trail
        // without its lead becomes U+FFFD.
        if (U16_IS_LEAD(units[i]) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]))
            ++i;
        else if (U16_IS_SURROGATE(units[i]))
            units[i] = u'\uFFFD';
    }
    return IcuEncode(units, IcuEncoding::Gbk);
}

enum class Occurrence { First, Last };

// The first or last two-byte unit at or after `from` (counted from the start of the bytes, units
// starting at even offsets) whose value is one of `units`; npos when none is.
std::size_t FindUnit(std::string_view bytes, std::size_t from, bool bigEndian,
                     std::initializer_list<char16_t> units, Occurrence which) {
    std::size_t found = std::string_view::npos;
    // Steps by 2 from `from`, so units stay aligned only when `from` is even; the callers pass 2
    // to skip the mark. An odd last byte is never read.
    for (std::size_t at = from; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        const auto unit =
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        if (std::find(units.begin(), units.end(), unit) != units.end()) {
            found = at;
            if (which == Occurrence::First)
                break;
        }
    }
    return found;
}

bool IsUtf16(std::string_view bytes) {
    return bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom);
}

} // namespace

std::size_t TextFileEnd(std::string_view bytes) {
    if (IsUtf16(bytes))
        return FindUnit(bytes, 2, bytes.starts_with(kUtf16BeBom), {u'\0', u'\x1A'},
                        Occurrence::First);
    // The explicit length 2 keeps the zero byte in the set; read as a C string, the literal would
    // stop before it.
    return bytes.find_first_of(std::string_view("\0\x1A", 2));
}

std::size_t WholeLinesLength(std::string_view bytes) {
    if (IsUtf16(bytes)) {
        const std::size_t last =
            FindUnit(bytes, 2, bytes.starts_with(kUtf16BeBom), {u'\n', u'\r'}, Occurrence::Last);
        // Adding 2 takes in the whole break unit: little-endian bytes FF FE 41 00 0A 00 give last
        // 4 and length 6.
        return last == std::string_view::npos ? 0 : last + 2;
    }
    const std::size_t last = bytes.find_last_of("\r\n");
    // For "ab", CR, LF, "cd" the last break is the LF at offset 3, so the length is 4 and the CR
    // LF pair stays whole.
    return last == std::string_view::npos ? 0 : last + 1;
}

TextFileEncoding DetectTextFileEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom))
        return TextFileEncoding::Utf8WithBom;
    if (bytes.starts_with(kUtf16LeBom))
        return TextFileEncoding::Utf16LeWithBom;
    if (bytes.starts_with(kUtf16BeBom))
        return TextFileEncoding::Utf16BeWithBom;
    return IsNonAsciiUtf8(bytes) ? TextFileEncoding::Utf8 : TextFileEncoding::Gbk;
}

Text TextFileToGbk(std::string_view bytes, TextFileEncoding encoding) {
    switch (encoding) {
    case TextFileEncoding::Gbk:
        return Text(bytes);
    case TextFileEncoding::Utf8:
        return Utf8ToGbk(bytes);
    case TextFileEncoding::Utf8WithBom:
        // The mark is stripped only when present, so bytes passed with this encoding but no mark
        // are converted whole.
        return Utf8ToGbk(bytes.substr(bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0));
    case TextFileEncoding::Utf16LeWithBom:
        return Utf16ToGbk(bytes.substr(bytes.starts_with(kUtf16LeBom) ? kUtf16LeBom.size() : 0),
                          false);
    case TextFileEncoding::Utf16BeWithBom:
        return Utf16ToGbk(bytes.substr(bytes.starts_with(kUtf16BeBom) ? kUtf16BeBom.size() : 0),
                          true);
    }
    // Reached only for a value outside the enumerators; the bytes come back unchanged.
    return Text(bytes);
}

} // namespace dalmiro
