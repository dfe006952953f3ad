#include "campaign_tab/load_campaigns.h"

#include "app/load_guard.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "client/campaign_list.h"

namespace dalmiro {

void ReloadCampaigns(AppContext& ctx) {
    LoadGuard guard(ctx.state.platform.loading);
    if (!guard.Acquired())
        return;
    ctx.ui.ComboClear(main_window::kCampaignCombo);
    const auto campaigns = FetchCampaigns(ctx.hosts);
    if (!campaigns.Ok()) {
        TellBackOfficeFailure(ctx, campaigns.Failure());
        return;
    }
    int entry = 0;
    for (const Campaign& campaign : campaigns.Value()) {
        ++entry;
        ctx.ui.ComboInsertItem(main_window::kCampaignCombo, entry - 1, campaign.title);
        ctx.state.platform.campaignIds.Set(entry, campaign.id);
        ctx.ui.ProcessPendingEvents();
    }
}

} // namespace dalmiro
