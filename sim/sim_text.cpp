/*
 * Helpers for the substitute services' text: form and query text decoded into name/value fields,
 * text escaped for JSON and HTML, JSON strings rewritten into ASCII escapes, and single members,
 * array objects or a first string read out of JSON by scanning rather than parsing. The JSON
 * readers share ReadJsonString for unescaping and SkipSpaces for whitespace. AsciiJson relies on
 * Utf8Character to recognise well-formed multi-byte characters. StableHash and Derived turn a key
 * into a number that repeats for the same input, and Digits and TwoDecimals format numbers as
 * text.
 */
#include "sim_text.h"

#include <cstdio>

namespace dalmiro::sim {
namespace {

// Gives the value 0 to 15 of one hex digit in either letter case, or -1 for any other character,
// so callers test for >= 0 before using the result.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Returns the first index at or after pos that is not a space, tab, CR or LF, or text.size() when
// only such characters remain.
std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) {
        ++pos;
    }
    return pos;
}

// Reads a JSON string starting at the opening quote; `pos` ends after the closing quote.
std::string ReadJsonString(std::string_view text, std::size_t& pos) {
    std::string out;
    ++pos; // opening quote
    while (pos < text.size() && text[pos] != '"') {
        char c = text[pos++];
        // A backslash that is the last byte of text starts no escape and is kept as a plain
        // character.
        if (c != '\\' || pos >= text.size()) {
            out += c;
            continue;
        }
        char e = text[pos++];
        switch (e) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'u': {
            unsigned code = 0;
            int digits = 0;
            while (digits < 4 && pos < text.size() && HexValue(text[pos]) >= 0) {
                code = code * 16 + static_cast<unsigned>(HexValue(text[pos++]));
                ++digits;
            }
            // Basic-plane code points only; surrogate halves are kept as '?'.
            if (code >= 0xD800 && code <= 0xDFFF) {
                out += '?';
            } else if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            break;
        }
        default:
            out += e;
            break; // \" \\ \/
        }
    }
    // An unterminated string runs to the end of text and leaves pos at text.size().
    if (pos < text.size()) {
        ++pos; // closing quote
    }
    return out;
}

// The UTF-8 character starting at `pos`: its code point and byte count; a count of 0 when the
// bytes there are no well-formed character.
std::pair<char32_t, std::size_t> Utf8Character(std::string_view text, std::size_t pos) {
    // Requires pos < text.size(). The lead byte fixes the length. Bytes below 0xC2 (ASCII,
    // continuation bytes and overlong two-byte leads) and above 0xF4 give count 0.
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t count = lead >= 0xF0 && lead <= 0xF4   ? 4
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                                                             : 0;
    if (count == 0 || pos + count > text.size()) {
        return {0, 0};
    }
    // 0x7F >> count keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t c = lead & (0x7F >> count);
    for (std::size_t i = 1; i < count; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return {0, 0};
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (for example, E0 80 80 decoding to 0), values past U+10FFFF, and the
    // UTF-16 surrogate range.
    const char32_t least = count == 2 ? 0x80 : count == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {0, 0};
    }
    return {c, count};
}

// Writes one UTF-16 unit as a backslash, 'u' and four lower-case hex digits. The 8-byte buffer
// holds those six characters plus the terminator.
void AppendUnicodeEscape(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit);
    out += buf;
}

} // namespace

// Decodes byte by byte with no UTF-8 check. The test i + 2 < size keeps both hex digits inside
// text, so "a%41+b" gives "aA b" and a trailing "%4" stays as written.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (c == '+') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Looping while start <= size lets the last part after the final '&' be read. Empty parts, from
// "&&", a leading or trailing '&' or empty text, are skipped. Only the first '=' splits a part, so
// "a=b=c" gives name a and value "b=c".
Fields ParseFields(std::string_view text) {
    Fields fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            std::size_t eq = part.find('=');
            if (eq == std::string_view::npos) {
                fields.emplace_back(PercentDecode(part), std::string());
            } else {
                fields.emplace_back(PercentDecode(part.substr(0, eq)),
                                    PercentDecode(part.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return fields;
}

// With duplicate names the first one wins. An absent name and a present empty value both give
// empty text, and HasField tells the two apart.
std::string FieldValue(const Fields& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

bool HasField(const Fields& fields, std::string_view name) {
    for (const auto& field : fields) {
        if (field.first == name) {
            return true;
        }
    }
    return false;
}

// Compares the name undecoded, so "a%20b" does not match "a b". A part without '=' never matches
// here, whereas ParseFields keeps such a part as a field.
std::string RawFieldValue(std::string_view text, std::string_view name) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view part = text.substr(start, end - start);
        std::size_t eq = part.find('=');
        if (eq != std::string_view::npos && part.substr(0, eq) == name) {
            return std::string(part.substr(eq + 1));
        }
        start = end + 1;
    }
    return {};
}

std::string JsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// A single pass that tracks only whether it is inside a string. Outside one, every byte is copied
// and a quote opens a string.
std::string AsciiJson(std::string_view json) {
    std::string out;
    out.reserve(json.size() + json.size() / 2);
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (!inString) {
            inString = c == '"';
            out += c;
            continue;
        }
        if (c == '\\' && i + 1 < json.size()) {
            out += c;
            out += json[++i];
            continue;
        }
        if (c == '"') {
            inString = false;
            out += c;
            continue;
        }
        if (c == '/') {
            out += "\\/";
            continue;
        }
        // ASCII bytes skip the UTF-8 check. A malformed byte gives count 0 and is copied alone,
        // and the scan resumes at the next byte.
        const auto [character, count] = static_cast<unsigned char>(c) < 0x80
                                            ? std::pair<char32_t, std::size_t>{0, 0}
                                            : Utf8Character(json, i);
        if (count == 0) {
            out += c;
            continue;
        }
        if (character < 0x10000) {
            AppendUnicodeEscape(out, character);
        } else {
            // Beyond U+FFFF the character becomes a surrogate pair. For example, U+1F600 gives
            // offset 0xF600, high unit 0xD800+0x3D = 0xD83D and low unit 0xDC00+0x200 = 0xDE00.
            const char32_t offset = character - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (offset >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
        }
        // Skips the continuation bytes; the loop's own ++i then steps past the lead byte.
        i += count - 1;
    }
    return out;
}

// Replaces & < > " ' one byte at a time, and every other byte, UTF-8 included, passes unchanged.
// Text that already holds entities is escaped again, so "&amp;" becomes "&amp;amp;".
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Searches the text rather than the structure, so the first quoted name followed by optional
// whitespace and ':' wins at any nesting depth. An occurrence with no colon after it, such as a
// string value, is passed over.
std::string JsonMember(std::string_view json, std::string_view name, bool* found) {
    if (found) {
        *found = false;
    }
    std::string key = "\"" + std::string(name) + "\"";
    std::size_t pos = 0;
    while ((pos = json.find(key, pos)) != std::string_view::npos) {
        std::size_t p = SkipSpaces(json, pos + key.size());
        if (p >= json.size() || json[p] != ':') {
            pos += key.size();
            continue;
        }
        p = SkipSpaces(json, p + 1);
        if (found) {
            *found = true;
        }
        // A string value is unescaped by ReadJsonString. Any other value runs to the next ',', '}'
        // or ']' with trailing whitespace trimmed, so an object or array value comes back only up
        // to its first such character. In every case found is already true.
        if (p < json.size() && json[p] == '"') {
            return ReadJsonString(json, p);
        }
        std::size_t end = p;
        while (end < json.size() && json[end] != ',' && json[end] != '}' && json[end] != ']') {
            ++end;
        }
        std::string_view value = json.substr(p, end - p);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' ||
                                  value.back() == '\r' || value.back() == '\n')) {
            value.remove_suffix(1);
        }
        return std::string(value);
    }
    return {};
}

// Counts brace depth outside strings. Each time the depth returns to zero, the text from the
// outermost '{' to its '}' is one object. Nested objects stay inside their parent, a '}' at depth
// zero is ignored, and an object still open at the end is not returned.
std::vector<std::string> JsonArrayObjects(std::string_view json) {
    std::vector<std::string> objects;
    int depth = 0;
    std::size_t start = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{') {
            if (depth++ == 0) {
                start = i;
            }
        } else if (c == '}' && depth > 0) {
            if (--depth == 0) {
                objects.emplace_back(json.substr(start, i - start + 1));
            }
        }
    }
    return objects;
}

// Text that does not start with '[' after whitespace is returned whole. An empty array, or an
// array whose first element is not a string, gives empty text.
std::string FirstJsonString(std::string_view json) {
    std::size_t p = SkipSpaces(json, 0);
    if (p >= json.size() || json[p] != '[') {
        return std::string(json);
    }
    p = SkipSpaces(json, p + 1);
    if (p >= json.size() || json[p] != '"') {
        return {};
    }
    return ReadJsonString(json, p);
}

// The standard FNV-1a 64-bit offset basis and prime, followed by a mixing step. The result depends
// only on the bytes, so the same key gives the same value on every run.
std::uint64_t StableHash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Final mix so that neighbouring keys spread over the whole range.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// Hashes "salt|key", so one key gives unrelated figures under different salts. Requires low <=
// high. span is high - low + 1, so low 10 and high 20 give 10 + hash % 11, and low == high gives
// low.
long long Derived(std::string_view key, std::string_view salt, long long low, long long high) {
    std::string seed(salt);
    seed += '|';
    seed += key;
    std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<long long>(StableHash(seed) % span);
}

std::string Digits(long long value) {
    return std::to_string(value);
}

// Splits the magnitude into whole units and hundredths, padding the hundredths to two digits: -5
// gives "-0.05" and 1234 gives "12.34".
std::string TwoDecimals(long long hundredths) {
    std::string sign = hundredths < 0 ? "-" : "";
    long long v = hundredths < 0 ? -hundredths : hundredths;
    std::string cents = std::to_string(v % 100);
    if (cents.size() < 2) {
        cents = "0" + cents;
    }
    return sign + std::to_string(v / 100) + "." + cents;
}

} // namespace dalmiro::sim
