/*
 * Loads the chosen campaign's promoted items into the item combo box and three entry-indexed
 * tables, as a run that ends early when no campaign is chosen or the program ends.
 */
#include "campaign_tab/load_promoted_items.h"

#include "app/ad_group_choice.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/run_start.h"
#include "client/promoted_item_list.h"

namespace dalmiro {

void ReloadPromotedItems(AppContext& ctx) {
    const RunHandle run = StartRun(ctx, RunKind::ItemLoad);
    if (!run)
        return;
    const auto campaign = ChooseCampaign(ctx);
    if (!campaign)
        return;
    ctx.ui.ComboClear(main_window::kItemCombo);
    // Only the chosen campaign's id is sent, so the list holds that campaign's items alone.
    const auto items = FetchPromotedItems(ctx.hosts, campaign->campaignId);
    if (run.ShouldStop())
        return; // the program is ending
    if (!items.Ok()) {
        TellBackOfficeFailure(ctx, items.Failure());
        return;
    }
    PlatformState& platform = ctx.state.platform;
    int entry = 0;
    for (const PromotedItem& item : items.Value()) {
        // Entry n of each table belongs to combo position n-1, so the first item's ad-group id,
        // item id and image path all sit at entry 1.
        ++entry;
        platform.adGroupIds.Set(entry, item.adGroupId);
        platform.promotedItemIds.Set(entry, item.itemId);
        ctx.ui.ComboInsertItem(main_window::kItemCombo, entry - 1, item.title);
        platform.promotedItemImagePaths.Set(entry, item.imagePath);
        ctx.ui.ProcessPendingEvents();
        if (run.ShouldStop())
            return;
    }
}

} // namespace dalmiro
