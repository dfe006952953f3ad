/*
 * Looks up the ads the back office shows for a keyword. The URL-encoded keyword is sent in a GET,
 * and each match of patterns::kRankedAds in the GBK-converted reply gives one item id, in reply
 * order.
 */
#include "client/ranking_lookup.h"

#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "util/url_encode.h"

namespace dalmiro {

CallResult<RankingLookup> FetchRankingLookup(const Hosts& hosts, std::string_view keyword) {
    CallResult<Bytes> reply =
        BackOfficeBody(ServiceGet(RankingLookupUrl(hosts, UrlEncode(keyword))));
    if (!reply.Ok())
        return reply.Failure();
    CallResult<std::vector<Text>> ids = RowsOfMatches<Text>(
        patterns::kRankedAds, Utf8ToGbk(reply.Value()),
        [](const RegexMatcher& match, int n) { return match.SubMatchText(n, 1); });
    // A failure from matching the rows is passed on rather than returned as an empty lookup.
    if (!ids.Ok())
        return ids.Failure();
    RankingLookup lookup;
    lookup.adItemIds = std::move(ids).Value();
    return lookup;
}

} // namespace dalmiro
