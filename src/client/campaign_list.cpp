#include "client/campaign_list.h"

#include "client/back_office_get.h"
#include "client/reply_patterns.h"
#include "client/service_urls.h"
#include "util/regex_matcher.h"

#include <charconv>

namespace dalmiro {

namespace {

// The pattern gives only digits; an id that does not fit is kept as 0 rather than as a
// different campaign's id.
long long CampaignIdFromDigits(std::string_view digits) {
    long long id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return error == std::errc{} && end == digits.data() + digits.size() ? id : 0;
}

} // namespace

CallResult<std::vector<Campaign>> FetchCampaigns(const Hosts& hosts) {
    CallResult<Text> reply = GetBackOfficeText(CampaignListUrl(hosts));
    if (!reply.Ok())
        return reply.Failure();
    RegexMatcher matcher;
    matcher.Create(patterns::kCampaigns, reply.Value());
    std::vector<Campaign> campaigns;
    for (int i = 1; i <= matcher.MatchCount(); ++i)
        campaigns.push_back(
            {CampaignIdFromDigits(matcher.SubMatchText(i, 1)), matcher.SubMatchText(i, 2)});
    return campaigns;
}

} // namespace dalmiro
