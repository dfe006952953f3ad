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

// Whether the figure, which starts at 0-based `start` of the page, is closed by "万</span> 件宝贝":
// its last character (read from its start) is the 万 that opens that marker.
bool ClosedInTenThousands(std::string_view page, std::size_t start, std::string_view figure) {
    if (figure.empty())
        return false;
    std::size_t last = 0;
    for (std::size_t i = 0; i < figure.size(); i += GbkCharWidth(figure, i))
        last = i;
    return GbkMatchesAt(page, start + last, Gbk(patterns::kItemCountRightTenThousands),
                        /*ignoreCase=*/true);
}

} // namespace

std::optional<long long> ItemCountOfPage(std::string_view pageGbk) {
    int position = 1;
    const Text figure = ExtractBetween(
        pageGbk, position, Gbk(patterns::kItemCountAnchor), Gbk(patterns::kItemCountLeft),
        Gbk(patterns::kItemCountRightUnits), LetterCase::Ignore, CutFrom::AfterLeftMarker);
    if (position == -1)
        return std::nullopt;
    const bool inTenThousands =
        ClosedInTenThousands(pageGbk, static_cast<std::size_t>(position) - 1, figure);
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
