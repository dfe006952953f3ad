#pragma once
// The keywords (bid words) of an ad group with their current bids.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <string_view>
#include <vector>

namespace dalmiro {

struct AdGroupKeyword {
    Text word;              // GBK, as the back office holds it (its escapes read)
    double maxPriceFen = 0; // the current maximum bid in fen (1/100 yuan)
    Text keywordId;         // its escapes read
};

// The ad group's keywords in reply order; NotSignedIn or Unreachable as GetBackOfficeText. The
// ids go into the query as they stand: InvalidValue, with nothing sent, when one is not all
// digits.
CallResult<std::vector<AdGroupKeyword>>
FetchKeywords(const Hosts& hosts, std::string_view campaignId, std::string_view adGroupId);

} // namespace dalmiro
