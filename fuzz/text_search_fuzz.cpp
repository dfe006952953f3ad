// FindText and ExtractBetween, the GBK-aware search and cut every reply reader uses, against a
// plain transcription of their rules, over fuzzed text and markers.
//
// Input: a byte of choices (letter case, where the value starts, the start position), a byte
// choosing the markers (even: the program's own; odd: three length-prefixed pieces of the
// input), then the text.
#include "client/reply_patterns.h"
#include "fuzz_check.h"
#include "util/gbk_find.h"

#include <cstdint>
#include <vector>

namespace dalmiro::fuzz {
namespace {

struct Markers {
    Text anchor;
    Text left;
    Text right;
};

const std::vector<Markers>& ProgramMarkers() {
    static const std::vector<Markers> markers = {
        {Text(patterns::kTokenLeft), Text(patterns::kTokenLeft), Text(patterns::kTokenRight)},
        {Gbk(patterns::kItemCountAnchor), Text(patterns::kItemCountLeft),
         Gbk(patterns::kItemCountRightUnits)},
        {Gbk(patterns::kItemCountAnchor), Text(patterns::kItemCountLeft),
         Gbk(patterns::kItemCountRightTenThousands)},
    };
    return markers;
}

// GBK's byte rules, written here again on purpose rather than taken from util/gbk_find.h: the
// checks below would share a fault in the library's own rules and never see it.
bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool IsTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}
std::size_t Width(std::string_view s, std::size_t i) {
    return IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
                   IsTrail(static_cast<unsigned char>(s[i + 1]))
               ? 2
               : 1;
}
unsigned char Lower(unsigned char b) {
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + 32) : b;
}

// Does `what` stand at `at`: its one-byte characters compared with ASCII letters folded when
// asked, the bytes of its two-byte characters compared exactly.
bool StandsAt(std::string_view text, std::size_t at, std::string_view what, bool ignoreCase) {
    if (text.size() < at || text.size() - at < what.size()) {
        return false;
    }
    for (std::size_t j = 0; j < what.size();) {
        const std::size_t width = Width(what, j);
        for (std::size_t k = 0; k < width; ++k) {
            auto a = static_cast<unsigned char>(text[at + j + k]);
            auto b = static_cast<unsigned char>(what[j + k]);
            if (ignoreCase && width == 1) {
                a = Lower(a);
                b = Lower(b);
            }
            if (a != b) {
                return false;
            }
        }
        j += width;
    }
    return true;
}

// The search as the program states it: from the start position (1 at least), character by
// character of the reading begun there, the first place where `what` stands; -1 for none or for
// an empty `what`.
int PlainFind(std::string_view text, std::string_view what, int start, bool ignoreCase) {
    if (what.empty()) {
        return -1;
    }
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 1)) - 1; i < text.size();
         i += Width(text, i)) {
        if (StandsAt(text, i, what, ignoreCase)) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

std::string Folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
    }
    return out;
}

void CheckFind(std::string_view text, std::string_view what, int start, bool ignoreCase) {
    const int found =
        FindText(text, what, start, ignoreCase ? LetterCase::Ignore : LetterCase::Exact);
    FUZZ_CHECK(found == PlainFind(text, what, start, ignoreCase));
    // On ASCII every byte is a character: the search is the plain byte search.
    if (IsAscii(text) && IsAscii(what) && !what.empty()) {
        const std::size_t from = static_cast<std::size_t>(std::max(start, 1)) - 1;
        const std::size_t at = from > text.size() ? std::string_view::npos
                               : ignoreCase
                                   ? std::string_view(Folded(text)).find(Folded(what), from)
                                   : text.find(what, from);
        FUZZ_CHECK(found == (at == std::string_view::npos ? -1 : static_cast<int>(at) + 1));
    }
}

void CheckExtract(std::string_view text, const Markers& m, int start, bool ignoreCase,
                  CutFrom cutFrom) {
    int position = start;
    const Text value = ExtractBetween(text, position, m.anchor, m.left, m.right,
                                      ignoreCase ? LetterCase::Ignore : LetterCase::Exact, cutFrom);
    // The cut as documented, step by step.
    const int anchorAt = PlainFind(text, m.anchor, start, ignoreCase);
    const std::string_view left = m.left.empty() ? std::string_view(m.anchor) : m.left;
    const int leftAt = anchorAt == -1 ? -1 : PlainFind(text, left, anchorAt, ignoreCase);
    if (leftAt == -1) {
        FUZZ_CHECK(position == -1);
        FUZZ_CHECK(value.empty());
        return;
    }
    const int afterLeft = leftAt + static_cast<int>(left.size());
    const int rightAt = PlainFind(text, m.right, afterLeft, ignoreCase);
    const int end = rightAt == -1 ? static_cast<int>(text.size()) + 1 : rightAt;
    const int from = cutFrom == CutFrom::Anchor ? anchorAt : afterLeft;
    FUZZ_CHECK(position == from);
    FUZZ_CHECK(value == text.substr(static_cast<std::size_t>(from) - 1,
                                    static_cast<std::size_t>(end - from)));
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    using namespace dalmiro::fuzz;
    FuzzInput input(data, size);
    const unsigned char choices = input.Byte();
    const bool ignoreCase = (choices & 1) != 0;
    const CutFrom cutFrom = (choices & 2) != 0 ? CutFrom::AfterLeftMarker : CutFrom::Anchor;
    const int start = (choices >> 2) - 4; // -4 to 59: positions of 0 or less count as 1
    const unsigned char which = input.Byte();
    Markers markers;
    if (which % 2 == 0) {
        markers = ProgramMarkers()[which / 2 % ProgramMarkers().size()];
    } else {
        markers.anchor = input.Piece(12);
        markers.left = input.Piece(12);
        markers.right = input.Piece(12);
    }
    const std::string_view text = input.Rest();

    CheckFind(text, markers.anchor, start, ignoreCase);
    CheckFind(text, markers.right, start, ignoreCase);
    CheckExtract(text, markers, start, ignoreCase, cutFrom);
    return 0;
}
