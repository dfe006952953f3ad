#include "client/keyword_list.h"

#include "client/back_office_get.h"
#include "client/reply_patterns.h"
#include "client/service_urls.h"
#include "util/numbers.h"
#include "util/regex_matcher.h"

namespace dalmiro {

CallResult<std::vector<AdGroupKeyword>>
FetchKeywords(const Hosts& hosts, std::string_view campaignId, std::string_view adGroupId) {
    CallResult<Text> reply = GetBackOfficeText(KeywordListUrl(hosts, campaignId, adGroupId));
    if (!reply.Ok())
        return reply.Failure();
    RegexMatcher matcher;
    matcher.Create(patterns::kKeywords, reply.Value());
    std::vector<AdGroupKeyword> keywords;
    for (int i = 1; i <= matcher.MatchCount(); ++i)
        keywords.push_back({matcher.SubMatchText(i, 1), TextToNumber(matcher.SubMatchText(i, 2)),
                            matcher.SubMatchText(i, 3)});
    return keywords;
}

} // namespace dalmiro
