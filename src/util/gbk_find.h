#pragma once
// Searching and cutting GBK text. Positions are 1-based byte positions; -1 means not found; a
// start position of 0 or less counts as 1. A match never starts on the second byte of a
// double-byte character (counted from where the search begins); ignore-case folds ASCII only.
#include "util/text.h"

#include <cstddef>

namespace dalmiro {

// Whether a search tells ASCII letters of different case apart.
enum class LetterCase { Exact, Ignore };

// Where ExtractBetween's value begins: at the anchor (anchor and left marker included), or at
// the first byte after the left marker.
enum class CutFrom { Anchor, AfterLeftMarker };

// The GBK character rule every search here follows. A byte 0x81-0xFE followed by a byte
// 0x40-0xFE other than 0x7F is one double-byte character; any other byte is a character of its
// own (a lead byte without a valid trail counts as one byte, so a malformed pair never hides the
// ASCII character after it).
inline bool IsGbkLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
inline bool IsGbkTrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}
// Width (1 or 2) of the character that starts at 0-based `i` when `text` is read from `i`.
inline std::size_t GbkCharWidth(std::string_view text, std::size_t i) {
    return IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
                   IsGbkTrailByte(static_cast<unsigned char>(text[i + 1]))
               ? 2
               : 1;
}

// ASCII 'A'-'Z' to 'a'-'z'; every other byte as it is.
inline unsigned char FoldAscii(unsigned char b) {
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

// Does `what` occur at 0-based `at` in `text` by FindText's comparison? Whether `at` starts a
// character is the caller's question. With ignoreCase, the single-byte characters of `what` are
// compared with ASCII letters folded; the bytes of its double-byte characters are compared
// exactly, even where a trail byte looks like an ASCII letter.
bool GbkMatchesAt(std::string_view text, std::size_t at, std::string_view what, bool ignoreCase);

// The 1-based position of `what` in `text` searching from `start`, or -1. An empty `what` is
// never found.
int FindText(std::string_view text, std::string_view what, int start = 1,
             LetterCase letterCase = LetterCase::Exact);

// Cuts a value out between markers. Finds the anchor from `position`; then the left marker from
// the anchor (an empty left marker means the anchor itself); then the right marker after the
// left marker (absent: the value runs to the end). With CutFrom::AfterLeftMarker the position
// moves to the first byte after the left marker. Returns the bytes from the position up to the
// right marker. A missing anchor or left marker sets the position to -1 and returns the empty
// text; an empty right marker counts as missing.
Text ExtractBetween(std::string_view text, int& position, std::string_view anchor,
                    std::string_view leftMarker, std::string_view rightMarker,
                    LetterCase letterCase = LetterCase::Ignore, CutFrom cutFrom = CutFrom::Anchor);

} // namespace dalmiro
