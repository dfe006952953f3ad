#include "client/campaign_list.h"

#include "client/back_office_get.h"
#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/service_urls.h"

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
    const auto campaignOf = [](const RegexMatcher& match, int n) {
        return Campaign{CampaignIdFromDigits(match.SubMatchText(n, 1)), StringGroup(match, n, 2)};
    };
    return GetBackOfficeList<Campaign>(CampaignListUrl(hosts), patterns::kCampaigns, campaignOf);
}

} // namespace dalmiro
