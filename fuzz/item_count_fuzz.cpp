// The item count of a public search page (ItemCountOfPage) against the rule it follows, written
// out plainly: the unit is ten thousand when "万<" stands anywhere on the page; the figure starts
// after the first ">" following the first "共 <span" and runs to the closing marker (or the end);
// its leading number times the unit, truncated toward zero, is the count; no count without the
// two markers.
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
    const bool tenThousands = FindText(page, Gbk("万<")) != -1;
    const Text closing =
        Gbk(tenThousands ? patterns::kItemCountRightTenThousands : patterns::kItemCountRightUnits);
    const int from = leftAt + 1;
    const int closingAt = FindText(page, closing, from, LetterCase::Ignore);
    const std::size_t length =
        closingAt == -1 ? std::string_view::npos : static_cast<std::size_t>(closingAt - from);
    const double figure = TextToNumber(page.substr(static_cast<std::size_t>(from) - 1, length)) *
                          (tenThousands ? 10000.0 : 1.0);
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
