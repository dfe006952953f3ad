#pragma once
// The promoted items (推广宝贝) of a campaign; on the back office each one is an ad group.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <string_view>
#include <vector>

namespace dalmiro {

struct PromotedItem {
    Text adGroupId; // digits, as the reply spells them
    Text itemId;    // the public item id
    Text title;     // GBK, as the back office holds it (its escapes read)
    Text imagePath; // below the image host's "/bao/uploaded", its escapes read
};

// The first page (up to 200) of the campaign's items in reply order; NotSignedIn or Unreachable
// as GetBackOfficeText. The campaign id goes into the query as it stands: InvalidValue, with
// nothing sent, when it is not all digits.
CallResult<std::vector<PromotedItem>> FetchPromotedItems(const Hosts& hosts,
                                                         std::string_view campaignId);

} // namespace dalmiro
