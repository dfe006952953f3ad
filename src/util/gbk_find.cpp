/*
 * Searches and cuts GBK text by whole characters. FindText moves from its start one GBK character
 * at a time and asks GbkMatchesAt at each step, so a match can begin only where a character
 * begins. ExtractBetween chains three FindText calls, for the anchor, the left marker and the
 * right marker, each starting where the one before it was found, and reports through `position`
 * where the cut value starts.
 */
#include "util/gbk_find.h"

#include <climits>
#include <cstddef>

namespace dalmiro {

// Case folding applies to single-byte characters only: the second byte of a double-byte
// character may look like an ASCII letter and is compared exactly.
bool GbkMatchesAt(std::string_view text, std::size_t at, std::string_view what, bool ignoreCase) {
    // Subtracting instead of adding keeps at + what.size() from overflowing, and it ensures that
    // every text[at + j + k] read below lies inside the text.
    if (at > text.size() || text.size() - at < what.size()) {
        return false;
    }
    std::size_t j = 0;
    while (j < what.size()) {
        // The width is taken from `what`, not from `text`, so a double-byte character of `what`
        // must match byte for byte even when case is ignored.
        const std::size_t width = GbkCharWidth(what, j);
        if (width == 2 || !ignoreCase) {
            for (std::size_t k = 0; k < width; ++k) {
                if (text[at + j + k] != what[j + k]) {
                    return false;
                }
            }
        } else if (FoldAscii(static_cast<unsigned char>(text[at + j])) !=
                   FoldAscii(static_cast<unsigned char>(what[j]))) {
            return false;
        }
        j += width;
    }
    return true;
}

// An empty `what` is never found: callers use markers, and an empty marker marks nothing.
int FindText(std::string_view text, std::string_view what, int start, LetterCase letterCase) {
    const bool ignoreCase = letterCase == LetterCase::Ignore;
    if (what.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return -1;
    }
    if (start < 1) {
        start = 1;
    }
    std::size_t i = static_cast<std::size_t>(start) - 1;
    while (i < text.size() && text.size() - i >= what.size()) {
        if (GbkMatchesAt(text, i, what, ignoreCase)) {
            return static_cast<int>(i) + 1;
        }
        // Stepping by character width skips trail bytes: in the bytes B0 41, a search for "A"
        // tests only position 1, so the trail byte 41 is never matched.
        i += GbkCharWidth(text, i);
    }
    return -1;
}

Text ExtractBetween(std::string_view text, int& position, std::string_view anchor,
                    std::string_view leftMarker, std::string_view rightMarker,
                    LetterCase letterCase, CutFrom cutFrom) {
    const int anchorAt = FindText(text, anchor, position, letterCase);
    if (anchorAt == -1) {
        position = -1;
        return {};
    }
    position = anchorAt;
    const std::string_view left = leftMarker.empty() ? anchor : leftMarker;
    const int leftAt = FindText(text, left, anchorAt, letterCase);
    if (leftAt == -1) {
        position = -1;
        return {};
    }
    const int afterLeft = leftAt + static_cast<int>(left.size());
    const int rightAt = FindText(text, rightMarker, afterLeft, letterCase);
    // With no right marker, end is one past the last 1-based position, so end - position takes the
    // rest of the text.
    const int end = rightAt == -1 ? static_cast<int>(text.size()) + 1 : rightAt;
    if (cutFrom == CutFrom::AfterLeftMarker) {
        position = afterLeft;
    }
    return Text(text.substr(static_cast<std::size_t>(position) - 1,
                            static_cast<std::size_t>(end - position)));
}

} // namespace dalmiro
