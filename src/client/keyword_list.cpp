/*
 * Fetches an ad group's keywords. The ids are checked first; GetBackOfficeList then requests the
 * keyword list, and keywordOf turns each match of patterns::kKeywords into a word, a numeric bid
 * and a keyword id.
 */
#include "client/keyword_list.h"

#include "client/back_office_get.h"
#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/request_values.h"
#include "client/service_urls.h"
#include "util/numbers.h"

namespace dalmiro {

CallResult<std::vector<AdGroupKeyword>>
FetchKeywords(const Hosts& hosts, std::string_view campaignId, std::string_view adGroupId) {
    // The check runs before any request, so a bad id sends nothing.
    if (const auto failure = CheckIds({campaignId, adGroupId}))
        return *failure;
    const auto keywordOf = [](const RegexMatcher& match, int n) {
        return AdGroupKeyword{StringGroup(match, n, 1), TextToNumber(match.SubMatchText(n, 2)),
                              StringGroup(match, n, 3)};
    };
    return GetBackOfficeList<AdGroupKeyword>(KeywordListUrl(hosts, campaignId, adGroupId),
                                             patterns::kKeywords, keywordOf);
}

} // namespace dalmiro
