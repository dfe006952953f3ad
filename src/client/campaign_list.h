#pragma once
// The merchant's campaigns (推广计划) as the back office lists them.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <vector>

namespace dalmiro {

struct Campaign {
    long long id = 0; // 0 for an id too long even for 64 bits (none is)
    Text title;       // GBK, as the back office holds it (its escapes read)
};

// The campaigns in reply order (possibly none); NotSignedIn or Unreachable as GetBackOfficeText.
CallResult<std::vector<Campaign>> FetchCampaigns(const Hosts& hosts);

} // namespace dalmiro
