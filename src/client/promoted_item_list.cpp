/*
 * Fetches one campaign's promoted items. The campaign id is checked first; GetBackOfficeList then
 * requests the list, and itemOf builds each item from a match of patterns::kPromotedItems.
 */
#include "client/promoted_item_list.h"

#include "client/back_office_get.h"
#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/request_values.h"
#include "client/service_urls.h"

namespace dalmiro {

CallResult<std::vector<PromotedItem>> FetchPromotedItems(const Hosts& hosts,
                                                         std::string_view campaignId) {
    if (const auto failure = CheckIds({campaignId}))
        return *failure;
    const auto itemOf = [](const RegexMatcher& match, int n) {
        // The two ids are taken as captured; only the title and the image path go through
        // StringGroup.
        return PromotedItem{match.SubMatchText(n, 1), match.SubMatchText(n, 2),
                            StringGroup(match, n, 3), StringGroup(match, n, 4)};
    };
    return GetBackOfficeList<PromotedItem>(PromotedItemListUrl(hosts, campaignId),
                                           patterns::kPromotedItems, itemOf);
}

} // namespace dalmiro
