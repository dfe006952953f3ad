// The item count of a public search page (ItemCountOfPage) against the rule it follows, written
// out plainly: the figure starts after the first ">" following the first "共 <span" and runs to the
// first "</span> 件宝贝" after it (or the end); it counts in ten-thousands when that closing marker
// is there and the figure's last character, read from the figure's start, is "万"; its leading
// number times the unit, truncated toward zero, is the count; no count without the two opening
// markers.
//
// Input: the page's bytes (GBK, as the search page sends them).
#include "client/item_count.h"
#include "client/reply_patterns.h"
#include "fuzz_check.h"
#include "util/gbk_find.h"
#include "util/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The last character of a GBK text read from its start: a lead byte (81-FE) and the trail byte
// (40-FE but 7F) after it make one character, any other byte is one of its own.
std::string_view LastCharacter(std::string_view text) {
    std::string_view last;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const std::size_t width =
            lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
        last = text.substr(i, width);
        i += width;
    }
    return last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::optional<long long> count = ItemCountOfPage(page);

    const int anchorAt = FindText(page, Gbk(patterns::kItemCountAnchor), 1, LetterCase::Ignore);
    const int leftAt = anchorAt == -1
                           ? -1
                           : FindText(page, patterns::kItemCountLeft, anchorAt, LetterCase::Ignore);
    FUZZ_CHECK(count.has_value() == (leftAt != -1));
    if (!count) {
        return 0;
    }
    const int from = leftAt + 1;
    const int closingAt =
        FindText(page, Gbk(patterns::kItemCountRightUnits), from, LetterCase::Ignore);
    const std::size_t length =
        closingAt == -1 ? std::string_view::npos : static_cast<std::size_t>(closingAt - from);
    const std::string_view text = page.substr(static_cast<std::size_t>(from) - 1, length);
    const bool tenThousands = closingAt != -1 && LastCharacter(text) == Gbk("万");
    const double figure = TextToNumber(text) * (tenThousands ? 10000.0 : 1.0);
    const double truncated = std::trunc(figure);
    constexpr double kLimit = 9.2e18;
    if (std::fabs(truncated) < kLimit) {
        FUZZ_CHECK(*count == static_cast<long long>(truncated));
    } else {
        FUZZ_CHECK(*count == (truncated > 0 ? std::numeric_limits<long long>::max()
                                            : std::numeric_limits<long long>::min()));
    }
    return 0;
}
