#include "client/promoted_item_list.h"

#include "client/back_office_get.h"
#include "client/reply_patterns.h"
#include "client/service_urls.h"
#include "util/regex_matcher.h"

namespace dalmiro {

CallResult<std::vector<PromotedItem>> FetchPromotedItems(const Hosts& hosts,
                                                         std::string_view campaignId) {
    CallResult<Text> reply = GetBackOfficeText(PromotedItemListUrl(hosts, campaignId));
    if (!reply.Ok())
        return reply.Failure();
    RegexMatcher matcher;
    matcher.Create(patterns::kPromotedItems, reply.Value());
    std::vector<PromotedItem> items;
    for (int i = 1; i <= matcher.MatchCount(); ++i)
        items.push_back({matcher.SubMatchText(i, 1), matcher.SubMatchText(i, 2),
                         matcher.SubMatchText(i, 3), matcher.SubMatchText(i, 4)});
    return items;
}

} // namespace dalmiro
