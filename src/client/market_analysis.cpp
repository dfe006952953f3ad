/*
 * Fetches one keyword's market analysis. After the token check it posts a form to the back office.
 * The reply is converted from UTF-8 to GBK, and each match of patterns::kMarketDays in it becomes
 * a day record. The six figures are kept as the captured text.
 */
#include "client/market_analysis.h"

#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/request_values.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "util/url_encode.h"

namespace dalmiro {

CallResult<std::vector<MarketDay>> FetchMarketAnalysis(const Hosts& hosts,
                                                       const MarketAnalysisQuery& query) {
    if (const auto failure = CheckTokenShape(query.token))
        return *failure;
    // The keyword list is a JSON array of the one keyword, percent-encoded.
    const std::string keywordList = "%5B%22" + UrlEncode(query.keyword) + "%22%5D";
    // %5B%22 and %22%5D are the percent-encoded [" and "], so "abc" becomes %5B%22abc%22%5D. The
    // same list goes into both the form's referer and the URL.
    std::string body = "_referer=/tools/insight/queryresult?kws=" + keywordList +
                       "&isAjaxRequest=true&sla=json&token=" + query.token;
    CallResult<Bytes> reply = BackOfficeBody(ServicePost(
        MarketAnalysisUrl(hosts, keywordList, query.startDate, query.endDate), std::move(body)));
    if (!reply.Ok())
        return reply.Failure();
    const auto dayOf = [](const RegexMatcher& match, int n) {
        // The figures come straight from SubMatchText, not through StringGroup as the string
        // fields of the other lists do.
        return MarketDay{match.SubMatchText(n, 1), match.SubMatchText(n, 2),
                         match.SubMatchText(n, 3), match.SubMatchText(n, 4),
                         match.SubMatchText(n, 5), match.SubMatchText(n, 6)};
    };
    return RowsOfMatches<MarketDay>(patterns::kMarketDays, Utf8ToGbk(reply.Value()), dayOf);
}

} // namespace dalmiro
