/*
 * Table-driven tests of FindText and ExtractBetween on GBK text, where every position is a 1-based
 * byte offset and -1 means not found. FindText walks from the start position in whole characters,
 * so a match that straddles two characters or begins on a trail byte is skipped. ExtractBetween
 * finds the anchor, then the left marker from there, then cuts up to the right marker. It writes
 * the position of the cut's first byte back through its reference argument, which lets a caller
 * loop over repeated values until that position becomes -1.
 */
#include "util/gbk_find.h"

#include <gtest/gtest.h>

#include <string>

namespace dalmiro {
namespace {

constexpr LetterCase kExact = LetterCase::Exact;
constexpr LetterCase kIgnore = LetterCase::Ignore;
constexpr CutFrom kAtAnchor = CutFrom::Anchor;
constexpr CutFrom kAfterLeft = CutFrom::AfterLeftMarker;

// A start of zero or below is read as 1, and a start past the last byte gives -1.
struct FindCase {
    const char* name;
    std::string text;
    std::string what;
    int start;
    LetterCase letterCase;
    int expected;
};

// From the start position the walk takes a lead byte with a valid trail as one character and any
// other byte alone. In "\x81 a" the space is no trail, so 0x81 stands alone and 'a' is found at 3.
// In "abcabc", "ca" begins at byte 3.
const FindCase kFindCases[] = {
    {"at the start", "abc", "a", 1, kExact, 1},
    {"in the middle", "abcabc", "ca", 1, kExact, 3},
    {"from a later start", "abcabc", "a", 2, kExact, 4},
    {"start zero counts as one", "abc", "a", 0, kExact, 1},
    {"negative start counts as one", "abc", "a", -5, kExact, 1},
    {"start past the end", "abc", "a", 9, kExact, -1},
    {"start just past the end", "abc", "c", 4, kExact, -1},
    {"absent", "abc", "x", 1, kExact, -1},
    {"longer than the text", "ab", "abc", 1, kExact, -1},
    {"empty text", "", "a", 1, kExact, -1},
    {"empty pattern is not found", "abc", "", 1, kExact, -1},
    {"case differs", "Token", "token", 1, kExact, -1},
    {"ignore case", "xTOKEN", "token", 1, kIgnore, 2},
    {"double-byte pattern", "a\xD6\xD0\xCE\xC4", "\xCE\xC4", 1, kExact, 4},
    // D6 D0 CE C4 is 中文; "D0 CE" straddles the two characters and must not be found.
    {"straddling two characters", "\xD6\xD0\xCE\xC4", "\xD0\xCE", 1, kExact, -1},
    // 0x81 0x61 is one character whose second byte looks like 'a'.
    {"trail byte looks like ASCII",
     "\x81"
     "a",
     "a", 1, kExact, -1},
    {"ASCII after a trail byte",
     "\x81"
     "aa",
     "a", 1, kExact, 3},
    // Counted from the start position: starting on the trail byte reads it as a character.
    {"alignment from the start position",
     "\x81"
     "a",
     "a", 2, kExact, 2},
    // A lead byte without a valid trail is one byte on its own.
    {"malformed pair", "\x81 a", "a", 1, kExact, 3},
    // Folding applies to ASCII characters, not to trail bytes in the letter range.
    {"no folding inside a character", "\x81\x41", "\x81\x61", 1, kIgnore, -1},
    {"folding around characters", "\x81\x41X", "\x81\x41x", 1, kIgnore, 1},
};

// EXPECT_EQ does not stop the loop, so every failing case is reported with its name.
TEST(FindText, FindsWholeCharactersOnly) {
    for (const auto& c : kFindCases) {
        EXPECT_EQ(FindText(c.text, c.what, c.start, c.letterCase), c.expected) << c.name;
    }
}

// positionAfter is what ExtractBetween leaves in the position: the first byte of the value, or of
// the anchor when cutting from the anchor, or -1 when the anchor or the left marker is missing.
struct ExtractCase {
    const char* name;
    std::string text;
    int position;
    std::string anchor;
    std::string left;
    std::string right;
    LetterCase letterCase;
    CutFrom cutFrom;
    std::string value;
    int positionAfter;
};

// Counting from 1, the token value a1B2c3 starts at byte 21, the position the login token case
// expects back.
const std::string kLoginReply = R"({"result":{"token":"a1B2c3","operName":"shop"},"code":"200"})";

// The left marker is searched from the anchor on, so "v=0 key x=7;" gives 7 at byte 11 rather than
// 0. An empty left marker cuts right after the anchor. A right marker that is missing or empty
// lets the value run to the end of the text.
const ExtractCase kExtractCases[] = {
    {"login token", kLoginReply, 1, R"("token":")", R"("token":")", R"(","operName)", kIgnore,
     kAfterLeft, "a1B2c3", 21},
    {"anchor absent", kLoginReply, 1, R"("tok":")", "", "\"", kIgnore, kAfterLeft, "", -1},
    {"left marker absent", "key=1", 1, "key", "[", "]", kIgnore, kAfterLeft, "", -1},
    {"right marker absent runs to the end", "id=42", 1, "id", "=", ";", kIgnore, kAfterLeft, "42",
     4},
    {"empty right marker runs to the end", "id=42", 1, "id", "=", "", kIgnore, kAfterLeft, "42", 4},
    {"empty left marker is the anchor", "<b>x</b>", 1, "<b>", "", "</b>", kIgnore, kAfterLeft, "x",
     4},
    {"start at anchor keeps anchor and marker", "a key=v; b", 1, "key", "=", ";", kIgnore,
     kAtAnchor, "key=v", 3},
    {"left marker after the anchor", "v=0 key x=7;", 1, "key", "=", ";", kIgnore, kAfterLeft, "7",
     11},
    {"search from the position", "k=1; k=2;", 4, "k", "=", ";", kIgnore, kAfterLeft, "2", 8},
    {"position zero counts as one", "k=1;", 0, "k", "=", ";", kIgnore, kAfterLeft, "1", 3},
    {"ignore case by default", "NAME=Bob;", 1, "name", "=", ";", kIgnore, kAfterLeft, "Bob", 6},
    {"case sensitive", "NAME=Bob;", 1, "name", "=", ";", kExact, kAfterLeft, "", -1},
    {"empty value", "k=;", 1, "k", "=", ";", kIgnore, kAfterLeft, "", 3},
    {"Chinese markers", "\xC3\xFB\xB3\xC6\xA3\xBA\xD6\xD0\xA3\xBB", 1, "\xC3\xFB\xB3\xC6",
     "\xA3\xBA", "\xA3\xBB", kIgnore, kAfterLeft, "\xD6\xD0", 7},
    {"empty text", "", 1, "a", "b", "c", kIgnore, kAfterLeft, "", -1},
};

TEST(ExtractBetween, CutsValuesBetweenMarkers) {
    for (const auto& c : kExtractCases) {
        // Copied per case because ExtractBetween writes through its position argument.
        int position = c.position;
        EXPECT_EQ(
            ExtractBetween(c.text, position, c.anchor, c.left, c.right, c.letterCase, c.cutFrom),
            c.value)
            << c.name;
        EXPECT_EQ(position, c.positionAfter) << c.name;
    }
}

TEST(ExtractBetween, WalksThroughRepeatedValues) {
    // The out position lets a caller continue after each value.
    const std::string text = R"([{"id":"11"},{"id":"22"},{"id":"33"}])";
    std::string found;
    int position = 1;
    // Each call starts at the previous value's first byte, so the anchor search finds the next
    // record. The text returned with -1 is dropped, which is why the check on position comes
    // before the append.
    for (;;) {
        const Text id = ExtractBetween(text, position, R"("id":")", "", "\"", LetterCase::Ignore,
                                       CutFrom::AfterLeftMarker);
        if (position == -1) {
            break;
        }
        found += id + ",";
    }
    EXPECT_EQ(found, "11,22,33,");
}

TEST(ExtractBetween, DefaultsStartAtTheAnchorIgnoringCase) {
    int position = 1;
    // With the last two arguments left out, the search ignores case and cuts from the anchor, so
    // "key" matches KEY at byte 4 and the result keeps the anchor and the '=' marker.
    EXPECT_EQ(ExtractBetween("xx KEY=v;", position, "key", "=", ";"), "KEY=v");
    EXPECT_EQ(position, 4);
}

} // namespace
} // namespace dalmiro
