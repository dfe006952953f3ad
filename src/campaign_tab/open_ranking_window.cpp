#include "campaign_tab/open_ranking_window.h"

#include "app/ad_group_choice.h"
#include "app/main_window_controls.h"
#include "campaign_tab/run_log.h"
#include "client/service_urls.h"
#include "net/http.h"

namespace dalmiro {

void OpenRankingWindow(AppContext& ctx) {
    if (ctx.state.platform.loading)
        return; // a load in progress finishes first
    const auto adGroup = ChooseAdGroup(ctx);
    if (!adGroup)
        return;
    Ui& ui = ctx.ui;
    const PlatformState& platform = ctx.state.platform;
    const int item = adGroup->index + 1;

    ui.SetText(main_window::kRunLog,
               RunLogText(ui.ComboItemText(main_window::kCampaignCombo, adGroup->campaign.index),
                          ui.ComboItemText(main_window::kItemCombo, adGroup->index),
                          ui.ComboItemCount(main_window::kItemCombo),
                          ItemPageUrl(ctx.hosts, platform.promotedItemIds.At(item))));

    ui.SetPictureScaled(main_window::kItemPicture, true);
    ui.SetPicture(main_window::kItemPicture,
                  HttpGet(ItemPictureUrl(ctx.hosts, platform.promotedItemImagePaths.At(item))));

    // The window's creation loads the keywords of the chosen ad group (ranking_window/). An open
    // window is closed and created anew, so that its rows are those of the current choice.
    ui.CloseWindow(WindowId::Analysis);
    ui.OpenWindow(WindowId::Analysis);
}

} // namespace dalmiro
