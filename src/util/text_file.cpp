#include "util/text_file.h"

#include "util/icu_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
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
    const auto length = static_cast<std::int32_t>(bytes.size());
    bool beyondAscii = false;
    for (std::int32_t i = 0; i < length;) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return false;
        beyondAscii = true;
    }
    return beyondAscii;
}

Text Utf16ToGbk(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    // An unpaired surrogate becomes U+FFFD ('?' in GBK) here: the converter would refuse the whole
    // text over one at its very end.
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (U16_IS_LEAD(units[i]) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]))
            ++i;
        else if (U16_IS_SURROGATE(units[i]))
            units[i] = u'\uFFFD';
    }
    return IcuEncode(units, IcuEncoding::Gbk);
}

} // namespace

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
        return Utf8ToGbk(bytes.substr(bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0));
    case TextFileEncoding::Utf16LeWithBom:
        return Utf16ToGbk(bytes.substr(bytes.starts_with(kUtf16LeBom) ? kUtf16LeBom.size() : 0),
                          false);
    case TextFileEncoding::Utf16BeWithBom:
        return Utf16ToGbk(bytes.substr(bytes.starts_with(kUtf16BeBom) ? kUtf16BeBom.size() : 0),
                          true);
    }
    return Text(bytes);
}

} // namespace dalmiro
