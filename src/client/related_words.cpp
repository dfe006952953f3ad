/*
 * Fetches the words related to a keyword for a report date. After the token check, the encoded
 * keyword goes into both the form's referer and RelatedWordsUrl, alongside the date. Each match of
 * patterns::kRelatedWords in the reply gives one word through StringGroup.
 */
#include "client/related_words.h"

#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/request_values.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "util/url_encode.h"

namespace dalmiro {

CallResult<std::vector<Text>> FetchRelatedWords(const Hosts& hosts,
                                                const RelatedWordsQuery& query) {
    if (const auto failure = CheckTokenShape(query.token))
        return *failure;
    const std::string keyword = UrlEncode(query.keyword);
    std::string body =
        "_referer=/tools/insight/queryresult?kws=" + keyword +
        "&tab=tabs-category&start=&end=&isAjaxRequest=true&sla=json&token=" + query.token;
    CallResult<Bytes> reply =
        BackOfficeBody(ServicePost(RelatedWordsUrl(hosts, keyword, query.date), std::move(body)));
    if (!reply.Ok())
        return reply.Failure();
    // The reply is cut at its first zero byte before conversion, so nothing after that byte is
    // matched.
    return RowsOfMatches<Text>(
        patterns::kRelatedWords, Utf8ToGbk(UpToFirstZeroByte(reply.Value())),
        [](const RegexMatcher& match, int n) { return StringGroup(match, n, 1); });
}

} // namespace dalmiro
