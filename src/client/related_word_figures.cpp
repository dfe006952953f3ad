/*
 * Fetches the words related to a keyword, each with its figures. After the token check, a form
 * carrying the encoded keyword and the token is posted. The reply is cut at its first zero byte
 * and converted to GBK. Each match of patterns::kRelatedWordsWithFigures then becomes one record.
 */
#include "client/related_word_figures.h"

#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/request_values.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "util/url_encode.h"

namespace dalmiro {

CallResult<std::vector<RelatedWordFigures>>
FetchRelatedWordFigures(const Hosts& hosts, const RelatedWordFiguresQuery& query) {
    if (const auto failure = CheckTokenShape(query.token))
        return *failure;
    const std::string keyword = UrlEncode(query.keyword);
    std::string body = "sla=json&isAjaxRequest=true&token=" + query.token +
                       "&_referer=%2Ftools%2Finsight-old%2Fqueryresult?kws=" + keyword +
                       "&tab=tabs-category";
    CallResult<Bytes> reply =
        BackOfficeBody(ServicePost(RelatedWordFiguresUrl(hosts, keyword), std::move(body)));
    if (!reply.Ok())
        return reply.Failure();
    const auto wordOf = [](const RegexMatcher& match, int n) {
        RelatedWordFigures word;
        // The array order fixes the capture groups: group 1 fills word, group 2 pv, and so on up
        // to group 8 for avgPriceYuan. Reordering the array moves figures into other fields.
        Text* const fields[] = {&word.word,        &word.pv,  &word.click, &word.avgPrice,
                                &word.competition, &word.ctr, &word.cvr,   &word.avgPriceYuan};
        int group = 1;
        for (Text* field : fields)
            *field = StringGroup(match, n, group++);
        return word;
    };
    return RowsOfMatches<RelatedWordFigures>(patterns::kRelatedWordsWithFigures,
                                             Utf8ToGbk(UpToFirstZeroByte(reply.Value())), wordOf);
}

} // namespace dalmiro
