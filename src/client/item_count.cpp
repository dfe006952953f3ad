#include "client/item_count.h"

#include "client/reply_patterns.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "util/gbk_find.h"
#include "util/numbers.h"
#include "util/url_encode.h"

#include <cmath>
#include <limits>

namespace dalmiro {

namespace {

// Truncated toward zero; beyond the range of long long it stays at the nearest end.
long long TruncatedCount(double figure) {
    constexpr double kLimit = 9.2e18; // below the largest long long, and exactly representable
    if (std::isnan(figure))
        return 0;
    if (figure >= kLimit)
        return std::numeric_limits<long long>::max();
    if (figure <= -kLimit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(std::trunc(figure));
}

} // namespace

std::optional<long long> ItemCountOfPage(std::string_view pageGbk) {
    const bool inTenThousands = FindText(pageGbk, Gbk("万<")) != -1;
    const Text closing = Gbk(inTenThousands ? patterns::kItemCountRightTenThousands
                                            : patterns::kItemCountRightUnits);
    int position = 1;
    const Text figure = ExtractBetween(pageGbk, position, Gbk(patterns::kItemCountAnchor),
                                       Gbk(patterns::kItemCountLeft), closing, LetterCase::Ignore,
                                       CutFrom::AfterLeftMarker);
    if (position == -1)
        return std::nullopt;
    return TruncatedCount(TextToNumber(figure) * (inTenThousands ? 10000.0 : 1.0));
}

CallResult<std::optional<long long>> FetchItemCount(const Hosts& hosts, std::string_view keyword) {
    CallResult<Bytes> page =
        PublicBody(ServiceGet(SearchPageUrl(hosts, PercentEncodeGbk(keyword))));
    if (!page.Ok())
        return page.Failure();
    // The page is GBK already: read as it came.
    return ItemCountOfPage(page.Value());
}

} // namespace dalmiro
