/*
 * Fills the campaign combo box and the campaign id table from the back office's list, as a run
 * that stops when the program ends.
 */
#include "campaign_tab/load_campaigns.h"

#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/run_start.h"
#include "client/campaign_list.h"

namespace dalmiro {

void ReloadCampaigns(AppContext& ctx) {
    const RunHandle run = StartRun(ctx, RunKind::CampaignLoad);
    if (!run)
        return;
    ctx.ui.ComboClear(main_window::kCampaignCombo);
    const auto campaigns = FetchCampaigns(ctx.hosts);
    if (run.ShouldStop())
        return; // the program is ending
    if (!campaigns.Ok()) {
        TellBackOfficeFailure(ctx, campaigns.Failure());
        return;
    }
    int entry = 0;
    for (const Campaign& campaign : campaigns.Value()) {
        // Entry is 1-based for the id table and one less for the combo position, so the third
        // campaign goes to combo position 2 and table entry 3.
        ++entry;
        ctx.ui.ComboInsertItem(main_window::kCampaignCombo, entry - 1, campaign.title);
        ctx.state.platform.campaignIds.Set(entry, campaign.id);
        // Handling pending events keeps the window responsive, and a close seen there stops the
        // loop at the check below.
        ctx.ui.ProcessPendingEvents();
        if (run.ShouldStop())
            return;
    }
}

} // namespace dalmiro
