/*
 * Binds the tab's three buttons to their commands; each handler ignores its event arguments and
 * passes the shared context straight on.
 */
#include "campaign_tab/campaign_tab_handlers.h"

#include "campaign_tab/load_campaigns.h"
#include "campaign_tab/load_promoted_items.h"
#include "campaign_tab/open_ranking_window.h"

namespace dalmiro {

void OnGetCampaignsClicked(AppContext& context, const EventArgs&) {
    ReloadCampaigns(context);
}

void OnGetPromotedItemsClicked(AppContext& context, const EventArgs&) {
    ReloadPromotedItems(context);
}

void OnGetKeywordsClicked(AppContext& context, const EventArgs&) {
    OpenRankingWindow(context);
}

} // namespace dalmiro
