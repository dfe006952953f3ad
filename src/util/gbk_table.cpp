#include "util/gbk_table.h"

#include "util/icu_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// How the tables stand for ICU's converter:
// - GBK to UTF-8: ICU's windows-936 decoder never looks further than two bytes. A byte below 0x80
//   is ASCII. A byte of 0x80 and above either is a character (or malformed) by itself, or takes
//   the byte after it along; what it gives depends on that byte alone, and the byte is then
//   either consumed with it or decoded afresh. So one table entry per pair of bytes (and one per
//   byte that ends the text) holds what ICU answers for exactly those bytes: the UTF-8 of the
//   characters that come from the first byte, and whether the second went with it.
// - UTF-8 to GBK: ICU's UTF-8 decoder turns each maximal ill-formed piece (the longest start of a
//   well-formed sequence, or one byte) into one substitute, and windows-936 encodes each character
//   on its own. The table holds ICU's GBK for every BMP character, for the characters beyond it
//   and for the substitute; the walk over the UTF-8 is done here.
// Whatever ICU answers that does not fit these shapes makes the build fail, and the conversions
// then go to ICU itself. The tests compare both ways with ICU over every one- and two-byte GBK
// sequence and every Unicode scalar value.

namespace dalmiro {
namespace {

// The UTF-8 (one to three bytes, the first in the lowest bits) that a GBK byte of 0x80 and above
// gives, their count, and whether the byte after it went along.
using DecodeEntry = std::uint32_t;
constexpr int kLengthShift = 24;
constexpr DecodeEntry kLengthMask = 3;
constexpr DecodeEntry kTakesNext = DecodeEntry{1} << 26;

struct Tables {
    // Byte b (0x80 and above) followed by byte t: decode[(b - 0x80) * 256 + t]; byte b ending
    // the text: last[b - 0x80].
    std::array<DecodeEntry, 128 * 256> decode;
    std::array<DecodeEntry, 128> last;
    // The GBK of each BMP character (the surrogate range unused): one byte (below 0x100) or two
    // (the lead byte, never zero, in the high half).
    std::array<std::uint16_t, 0x10000> encode;
    std::uint16_t supplementary = 0; // the GBK of every character beyond the BMP
    std::uint16_t malformed = 0;     // the GBK of one ill-formed piece of UTF-8, one byte
};

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool IsSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The UTF-8 of the units as one entry; false when they are not one to three bytes of characters.
bool PackUtf8(const UChar* units, std::size_t count, bool takesNext, DecodeEntry& entry) {
    std::array<std::uint8_t, 8> bytes{};
    int32_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (IsSurrogate(units[i]) || n > 3) {
            return false; // a surrogate would pair with its neighbour's in ICU's stream
        }
        U8_APPEND_UNSAFE(bytes.data(), n, units[i]);
    }
    if (n < 1 || n > 3) {
        return false;
    }
    entry = static_cast<DecodeEntry>(n) << kLengthShift;
    for (int32_t i = 0; i < n; ++i) {
        entry |= static_cast<DecodeEntry>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    }
    if (takesNext) {
        entry |= kTakesNext;
    }
    return true;
}

// What ICU decodes the bytes to, each unit with the offset of the byte its character started at.
struct Decoded {
    std::vector<UChar> units;
    std::vector<int32_t> offsets;
};

bool DecodeWithIcu(UConverter* gbk, std::string_view in, Decoded& out) {
    out.units.assign(2 * in.size() + 8, 0);
    out.offsets.assign(out.units.size(), -1);
    ucnv_resetToUnicode(gbk);
    const char* source = in.data();
    UChar* target = out.units.data();
    UErrorCode err = U_ZERO_ERROR;
    ucnv_toUnicode(gbk, &target, out.units.data() + out.units.size(), &source,
                   in.data() + in.size(), out.offsets.data(), true, &err);
    if (U_FAILURE(err) || source != in.data() + in.size()) {
        return false;
    }
    const auto produced = static_cast<std::size_t>(target - out.units.data());
    out.units.resize(produced);
    out.offsets.resize(produced);
    return true;
}

bool BuildDecode(Tables& t, UConverter* gbk) {
    Decoded decoded;
    // ASCII stands for itself: the walk copies it without looking.
    std::string ascii(0x80, '\0');
    for (int b = 0; b < 0x80; ++b) {
        ascii[static_cast<std::size_t>(b)] = static_cast<char>(b);
    }
    if (!DecodeWithIcu(gbk, ascii, decoded) || decoded.units.size() != ascii.size()) {
        return false;
    }
    for (int b = 0; b < 0x80; ++b) {
        if (decoded.units[static_cast<std::size_t>(b)] != b) {
            return false;
        }
    }
    // A high byte ending the text.
    for (int b = 0x80; b < 0x100; ++b) {
        const char alone = static_cast<char>(b);
        if (!DecodeWithIcu(gbk, std::string_view(&alone, 1), decoded) ||
            !PackUtf8(decoded.units.data(), decoded.units.size(), false,
                      t.last[static_cast<std::size_t>(b - 0x80)])) {
            return false;
        }
    }
    // Every high byte before every byte, in one go: each pair is followed by a line feed, which no
    // lead byte takes, so whatever the pair did the line feed starts afresh and marks the next
    // pair.
    std::string pairs;
    pairs.reserve(t.decode.size() * 3);
    for (int b = 0x80; b < 0x100; ++b) {
        for (int next = 0; next < 0x100; ++next) {
            pairs += static_cast<char>(b);
            pairs += static_cast<char>(next);
            pairs += '\n';
        }
    }
    if (!DecodeWithIcu(gbk, pairs, decoded)) {
        return false;
    }
    const std::vector<UChar>& units = decoded.units;
    const std::vector<int32_t>& offsets = decoded.offsets;
    std::size_t j = 0;
    for (std::size_t k = 0; k < t.decode.size(); ++k) {
        const auto at = static_cast<int32_t>(3 * k);
        const std::size_t own = j;
        while (j < units.size() && offsets[j] == at) {
            ++j;
        }
        const std::size_t ownEnd = j;
        bool takesNext = true;
        while (j < units.size() && offsets[j] == at + 1) {
            takesNext = false;
            ++j;
        }
        if (j == units.size() || offsets[j] != at + 2 || units[j] != u'\n' || ownEnd == own ||
            !PackUtf8(units.data() + own, ownEnd - own, takesNext, t.decode[k])) {
            return false;
        }
        ++j;
    }
    return j == units.size();
}

bool BuildEncode(Tables& t, UConverter* gbk) {
    // Every BMP character in one go: windows-936 encodes each on its own.
    std::vector<UChar> units;
    units.reserve(0x10000);
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
        if (!IsSurrogate(c)) { // never looked up: UTF-8 holds no surrogates
            units.push_back(static_cast<UChar>(c));
        }
    }
    std::vector<char> bytes(4 * units.size());
    std::vector<int32_t> offsets(bytes.size(), -1);
    const UChar* source = units.data();
    char* target = bytes.data();
    UErrorCode err = U_ZERO_ERROR;
    ucnv_resetFromUnicode(gbk);
    ucnv_fromUnicode(gbk, &target, bytes.data() + bytes.size(), &source,
                     units.data() + units.size(), offsets.data(), true, &err);
    if (U_FAILURE(err) || source != units.data() + units.size()) {
        return false;
    }
    const auto produced = static_cast<std::size_t>(target - bytes.data());
    t.encode.fill(0);
    std::size_t j = 0;
    for (std::size_t u = 0; u < units.size(); ++u) {
        const std::size_t first = j;
        while (j < produced && offsets[j] == static_cast<int32_t>(u)) {
            ++j;
        }
        const auto lead = static_cast<unsigned char>(bytes[first]);
        std::uint16_t& value = t.encode[units[u]];
        if (j - first == 1) {
            value = lead;
        } else if (j - first == 2 && lead != 0) { // a zero lead byte would read as one byte
            value =
                static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(bytes[j - 1]));
        } else {
            return false;
        }
        if (units[u] < 0x80 && value != units[u]) {
            return false; // ASCII must stand for itself: the walk copies it without looking
        }
    }
    if (j != produced) {
        return false;
    }
    // Every character beyond the BMP gives what U+10000 gives.
    const std::string beyond = IcuConvert(IcuEncoding::Gbk, IcuEncoding::Utf8, "\xF0\x90\x80\x80");
    // An ill-formed piece of one byte and one of two give the same, and it is one byte, so that the
    // GBK is never longer than the UTF-8.
    const std::string one = IcuConvert(IcuEncoding::Gbk, IcuEncoding::Utf8, "\x80");
    const std::string two = IcuConvert(IcuEncoding::Gbk, IcuEncoding::Utf8, "\xE4\xB8");
    if (beyond.empty() || beyond.size() > 2 || (beyond.size() == 2 && beyond[0] == 0) ||
        one.size() != 1 || two != one) {
        return false;
    }
    t.supplementary = beyond.size() == 1
                          ? static_cast<unsigned char>(beyond[0])
                          : static_cast<std::uint16_t>(static_cast<unsigned char>(beyond[0]) << 8 |
                                                       static_cast<unsigned char>(beyond[1]));
    t.malformed = static_cast<unsigned char>(one[0]);
    return true;
}

std::unique_ptr<const Tables> Build() {
    const IcuConverterPtr gbk = IcuOpenConverter(IcuEncoding::Gbk);
    if (!gbk) {
        return nullptr;
    }
    auto tables = std::make_unique<Tables>();
    if (!BuildDecode(*tables, gbk.get()) || !BuildEncode(*tables, gbk.get())) {
        return nullptr;
    }
    return tables;
}

const Tables* TheTables() {
    static const std::unique_ptr<const Tables> tables = Build();
    return tables.get();
}

std::uint64_t LoadWord(const unsigned char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The number of bytes below 0x80 before the first byte that is not, in a word as LoadWord reads
// it; `highBits` holds the top bit of each byte and is not zero.
std::size_t AsciiBytesBefore(std::uint64_t highBits) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(highBits)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(highBits)) / 8;
    }
}

// Copies the eight bytes at in + i to out + w whole, then moves both positions past the ASCII
// among them: all eight (true), or those before the first high byte (false, i then on it).
bool CopyAsciiWord(const unsigned char* in, std::size_t& i, char* out, std::size_t& w) {
    const std::uint64_t word = LoadWord(in + i);
    std::memcpy(out + w, &word, 8);
    const std::uint64_t high = word & kHighBits;
    const std::size_t ascii = high == 0 ? 8 : AsciiBytesBefore(high);
    i += ascii;
    w += ascii;
    return high == 0;
}

// Writes the entry's UTF-8 bytes; may write a fourth byte after them.
void StoreEntry(char* at, DecodeEntry e) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &e, 4);
    } else {
        at[0] = static_cast<char>(e & 0xFF);
        at[1] = static_cast<char>((e >> 8) & 0xFF);
        at[2] = static_cast<char>((e >> 16) & 0xFF);
    }
}

bool IsContinuation(unsigned byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<std::string> GbkToUtf8ByTable(std::string_view gbk) {
    const Tables* t = TheTables();
    if (t == nullptr) {
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t n = gbk.size();
    // ASCII gives one byte and any other byte at most three. Room for text that is Chinese
    // throughout (three UTF-8 bytes for two GBK bytes); the output grows if the text needs more.
    // A step may write this far past what it adds: eight bytes copied whole, or an entry written
    // as four bytes.
    constexpr std::size_t kOvershoot = 8;
    std::string out(n + n / 2 + 4 * kOvershoot, '\0');
    std::size_t w = 0;
    std::size_t i = 0;
    // The character at i, a high byte, and the bytes after it up to `stop` that are high too.
    auto highRun = [&](std::size_t stop) {
        do {
            const unsigned b = in[i];
            const DecodeEntry e =
                i + 1 < n ? t->decode[(b - 0x80) << 8 | in[i + 1]] : t->last[b - 0x80];
            StoreEntry(out.data() + w, e);
            w += (e >> kLengthShift) & kLengthMask;
            i += (e & kTakesNext) != 0 ? 2 : 1;
        } while (i < stop && in[i] >= 0x80);
    };
    while (i < n) {
        if (out.size() - w < 4 * kOvershoot) {
            out.resize(2 * out.size());
        }
        // Up to `stop` every byte may give three without running out of room.
        const std::size_t stop = std::min(n, i + (out.size() - w - 2 * kOvershoot) / 3);
        // Eight bytes at a time: the ASCII before the first high byte is copied with them.
        while (i + 8 <= stop) {
            if (!CopyAsciiWord(in, i, out.data(), w)) {
                highRun(stop);
            }
        }
        while (i < stop) {
            if (in[i] < 0x80) {
                out[w++] = static_cast<char>(in[i++]);
            } else {
                highRun(stop);
            }
        }
    }
    out.resize(w);
    return out;
}

std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8) {
    const Tables* t = TheTables();
    if (t == nullptr) {
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    if (n == 0) {
        return std::string();
    }
    // No character or ill-formed piece gives more GBK bytes than it has UTF-8 bytes, so the output
    // never runs ahead of the input: eight bytes copied whole always fit.
    std::string out(n, '\0');
    char* const o = out.data();
    std::size_t w = 0;
    std::size_t i = 0;
    // The byte k places on, or 0 (which continues nothing) past the end.
    auto at = [&](std::size_t k) -> unsigned { return i + k < n ? in[i + k] : 0u; };
    while (i < n) {
        if (i + 8 <= n) {
            if (CopyAsciiWord(in, i, o, w)) {
                continue;
            }
        } else if (in[i] < 0x80) {
            o[w++] = static_cast<char>(in[i++]);
            continue;
        }
        const unsigned b0 = in[i];
        std::uint16_t value = t->malformed;
        std::size_t length = 1; // bytes taken: the character, or the ill-formed piece
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            const unsigned b1 = at(1);
            if (IsContinuation(b1)) {
                value = t->encode[(b0 & 0x1F) << 6 | (b1 & 0x3F)];
                length = 2;
            }
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            const unsigned b1 = at(1);
            const unsigned low = b0 == 0xE0 ? 0xA0 : 0x80;  // no overlong form
            const unsigned high = b0 == 0xED ? 0x9F : 0xBF; // no surrogate
            if (b1 >= low && b1 <= high) {
                const unsigned b2 = at(2);
                if (IsContinuation(b2)) {
                    value = t->encode[(b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F)];
                    length = 3;
                } else {
                    length = 2;
                }
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            const unsigned b1 = at(1);
            const unsigned low = b0 == 0xF0 ? 0x90 : 0x80;  // no overlong form
            const unsigned high = b0 == 0xF4 ? 0x8F : 0xBF; // nothing beyond U+10FFFF
            if (b1 >= low && b1 <= high) {
                length = 2;
                if (IsContinuation(at(2))) {
                    length = 3;
                    if (IsContinuation(at(3))) {
                        value = t->supplementary;
                        length = 4;
                    }
                }
            }
        }
        if (value >= 0x100) {
            o[w++] = static_cast<char>(value >> 8);
        }
        o[w++] = static_cast<char>(value & 0xFF);
        i += length;
    }
    out.resize(w);
    return out;
}

} // namespace dalmiro
