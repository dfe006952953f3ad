/*
 * Tests the text-file helpers against hand-written byte strings. DetectTextFileEncoding picks an
 * encoding, TextFileToGbk converts a file's bytes in a given encoding to GBK, and TextFileEnd and
 * WholeLinesLength find byte offsets by whole characters. Each test walks a table of named cases
 * built with Hex, so a failing expectation reports which case broke. The tables fix the detection
 * order: a byte order mark first, then well-formed UTF-8, and GBK otherwise. They also fix how
 * conversion treats marks, malformed bytes and characters GBK cannot hold.
 */
#include "util/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dalmiro {
namespace {

// Bytes written as hexadecimal pairs, spaces between them for reading: "EF BB BF 61".
std::string Hex(std::string_view pairs) {
    std::string bytes;
    // Each pair is read at i, and i is stepped once more inside the loop, so the loop's own step
    // lands past the pair: "EF BB" reads EF at 0, skips the space at 2 and reads BB at 3, giving
    // two bytes.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] == ' ')
            continue;
        // std::stoi in base 16 throws std::invalid_argument on a pair with no hex digit, while a
        // lone last digit such as "A" gives the byte 0x0A because substr stops at the end.
        bytes += static_cast<char>(std::stoi(std::string(pairs.substr(i, 2)), nullptr, 16));
        ++i;
    }
    return bytes;
}

// A complete mark decides the encoding even before bytes that are not UTF-8. ASCII-only and empty
// input count as GBK, and one ill-formed or cut UTF-8 sequence anywhere makes the whole file GBK.
TEST(DetectTextFileEncoding, AByteOrderMarkFirstThenWellFormedUtf8ThenGbk) {
    const struct {
        const char* name;
        std::string bytes;
        TextFileEncoding encoding;
    } cases[] = {
        {"UTF-8 mark", Hex("EF BB BF 61"), TextFileEncoding::Utf8WithBom},
        {"UTF-8 mark before bytes that are no UTF-8", Hex("EF BB BF C1 AC"),
         TextFileEncoding::Utf8WithBom},
        {"UTF-16LE mark", Hex("FF FE 61 00"), TextFileEncoding::Utf16LeWithBom},
        {"UTF-16BE mark", Hex("FE FF 00 61"), TextFileEncoding::Utf16BeWithBom},
        {"a mark cut short is no mark", Hex("EF BB"), TextFileEncoding::Gbk},
        {"Chinese in UTF-8", Hex("E8 BF 9E E8 A1 A3 E8 A3 99"), TextFileEncoding::Utf8},
        {"a four-byte character", Hex("F0 9F 98 80"), TextFileEncoding::Utf8},
        {"ASCII alone", "abc\r\n", TextFileEncoding::Gbk},
        {"empty", "", TextFileEncoding::Gbk},
        {"Chinese in GBK", Hex("C1 AC D2 C2 C8 B9"), TextFileEncoding::Gbk},
        // 模 reads as a UTF-8 character, 特 does not: the whole file counts.
        {"GBK whose first character looks like UTF-8", Hex("C4 A3 CC D8"), TextFileEncoding::Gbk},
        {"an overlong form", Hex("C0 AF"), TextFileEncoding::Gbk},
        {"an encoded surrogate", Hex("ED A0 80"), TextFileEncoding::Gbk},
        {"past U+10FFFF", Hex("F4 90 80 80"), TextFileEncoding::Gbk},
        {"a character cut short at the end", Hex("E8 BF 9E E8 A1"), TextFileEncoding::Gbk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectTextFileEncoding(c.bytes), c.encoding) << c.name;
}

// The encoding is passed in, not detected, so a mark is stripped only because the encoding names
// it. Anything that cannot be converted becomes a single '?', a trailing odd byte in UTF-16 is
// dropped, and a zero character is kept as a zero byte.
TEST(TextFileToGbk, DecodesWithoutTheMarkAndMarksWhatGbkCannotHold) {
    const struct {
        const char* name;
        std::string bytes;
        TextFileEncoding encoding;
        std::string gbk;
    } cases[] = {
        {"GBK as it is", Hex("C1 AC 0D 0A"), TextFileEncoding::Gbk, Hex("C1 AC 0D 0A")},
        {"UTF-8", Hex("E8 BF 9E 61"), TextFileEncoding::Utf8, Hex("C1 AC 61")},
        {"UTF-8 without its mark", Hex("EF BB BF E8 BF 9E"), TextFileEncoding::Utf8WithBom,
         Hex("C1 AC")},
        {"a malformed byte after a UTF-8 mark", Hex("EF BB BF 61 FF 62"),
         TextFileEncoding::Utf8WithBom, "a?b"},
        {"UTF-16LE, its zero characters kept", Hex("FF FE DE 8F 61 00 00 00 62 00"),
         TextFileEncoding::Utf16LeWithBom, Hex("C1 AC 61 00 62")},
        {"UTF-16BE", Hex("FE FF 8F DE 00 61"), TextFileEncoding::Utf16BeWithBom, Hex("C1 AC 61")},
        {"half a unit at the end is dropped", Hex("FF FE 61 00 62"),
         TextFileEncoding::Utf16LeWithBom, "a"},
        {"a surrogate pair GBK cannot hold", Hex("FF FE 3D D8 00 DE 61 00"),
         TextFileEncoding::Utf16LeWithBom, "?a"},
        {"an unpaired surrogate", Hex("FF FE 3D D8 61 00"), TextFileEncoding::Utf16LeWithBom, "?a"},
        {"an unpaired surrogate at the end", Hex("FF FE 61 00 3D D8"),
         TextFileEncoding::Utf16LeWithBom, "a?"},
        {"a mark alone", Hex("FF FE"), TextFileEncoding::Utf16LeWithBom, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFileToGbk(c.bytes, c.encoding), c.gbk) << c.name;
}

// Where a file's text ends and where its last whole line ends, by whole characters of its
// encoding: in UTF-16 a zero or line-break byte inside another character counts for nothing.
TEST(TextFileBounds, FindTheEndOfTheTextAndOfTheLastWholeLineByCharacter) {
    // kNone stands for a file whose text runs to its last byte with no zero or Ctrl-Z character
    // ending it.
    constexpr std::size_t kNone = std::string_view::npos;
    const struct {
        const char* name;
        std::string bytes;
        // Offsets count from the file's first byte, mark included: in the UTF-16LE case with a
        // zero character, mark and 'a' take bytes 0 to 3, so the text ends at 4.
        std::size_t textEnd;
        std::size_t wholeLines;
    } cases[] = {
        {"GBK lines and a cut one", Hex("C1 AC 0D 0A 61 62"), kNone, 4},
        {"a zero byte", Hex("61 0A 62 00 63 0A"), 3, 6},
        {"a Ctrl-Z", Hex("61 1A 0A"), 1, 3},
        {"a CR alone ends a line", Hex("61 0D 62"), kNone, 2},
        {"no line break at all", Hex("61 62 63"), kNone, 0},
        {"UTF-8 with its mark", Hex("EF BB BF E8 BF 9E 0A E8 BF"), kNone, 7},
        {"UTF-16LE: zero bytes inside characters", Hex("FF FE 61 00 0A 00 62 00"), kNone, 6},
        {"UTF-16LE: a zero character", Hex("FF FE 61 00 00 00 62 00"), 4, 0},
        {"UTF-16LE: a Ctrl-Z character", Hex("FF FE 61 00 1A 00"), 4, 0},
        {"UTF-16LE: 0A and 1A bytes inside one character", Hex("FF FE 0A 1A 61 00"), kNone, 0},
        {"UTF-16BE: a line break, a zero character", Hex("FE FF 00 61 00 0D 00 00"), 6, 6},
    };
    // One case checks two functions, so the trace labels both expectations with the case name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFileEnd(c.bytes), c.textEnd);
        EXPECT_EQ(WholeLinesLength(c.bytes), c.wholeLines);
    }
}

} // namespace
} // namespace dalmiro
