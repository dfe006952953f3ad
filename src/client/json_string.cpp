#include "client/json_string.h"

#include "util/gbk_find.h"

namespace dalmiro {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The four hex digits at the start of the text; -1 when there are not four.
int Hex4(std::string_view text) {
    if (text.size() < 4)
        return -1;
    int value = 0;
    for (const char c : text.substr(0, 4)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool IsHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The escape \uXXXX whose "u" starts the text, with a low surrogate's escape after a high one.
JsonEscape UnicodeEscape(std::string_view fromU) {
    const int unit = Hex4(fromU.substr(1));
    if (unit < 0)
        return {kReplacement, 1};
    if (IsHighSurrogate(unit) && fromU.substr(5).starts_with("\\u")) {
        const int low = Hex4(fromU.substr(7));
        if (IsLowSurrogate(low))
            return {static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)), 11};
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        return {kReplacement, 5};
    return {static_cast<char32_t>(unit), 5};
}

} // namespace

JsonEscape ReadJsonEscape(std::string_view afterBackslash) {
    if (afterBackslash.empty())
        return {};
    switch (const char c = afterBackslash.front()) {
    case 'b':
        return {U'\b', 1};
    case 'f':
        return {U'\f', 1};
    case 'n':
        return {U'\n', 1};
    case 'r':
        return {U'\r', 1};
    case 't':
        return {U'\t', 1};
    case 'u':
        return UnicodeEscape(afterBackslash);
    default: // \" \\ \/, and any other ASCII character stands for itself
        // A lead byte of a GBK character gives no escape, so the backslash before it is kept as a
        // plain byte.
        if (static_cast<unsigned char>(c) >= 0x80)
            return {};
        return {static_cast<char32_t>(c), 1};
    }
}

// A code point below 0x80 takes one byte, below 0x800 two, and below 0x10000 three; anything
// larger takes four. U+4E2D becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Text JsonStringText(std::string_view body) {
    if (body.find('\\') == std::string_view::npos)
        return Text(body); // the usual case: nothing escaped
    Text out;
    out.reserve(body.size());
    // The characters of a run of escapes, converted together when the run ends.
    std::string escapedUtf8;
    // The run is flushed before each plain character and at the end, so escaped and plain
    // characters keep their order in the output.
    const auto endRun = [&] {
        out += Utf8ToGbk(escapedUtf8);
        escapedUtf8.clear();
    };
    std::size_t i = 0;
    while (i < body.size()) {
        const JsonEscape escape =
            body[i] == '\\' ? ReadJsonEscape(body.substr(i + 1)) : JsonEscape{};
        if (escape.length == 0) {
            endRun();
            // The whole GBK character is copied at once, so its second byte is never tested as a
            // backslash.
            const std::size_t width = GbkCharWidth(body, i);
            out.append(body.substr(i, width));
            i += width;
            continue;
        }
        AppendUtf8(escapedUtf8, escape.character);
        i += 1 + escape.length;
    }
    endRun();
    return out;
}

} // namespace dalmiro
