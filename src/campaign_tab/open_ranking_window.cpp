#include "campaign_tab/open_ranking_window.h"

#include "app/ad_group_choice.h"
#include "app/main_window_controls.h"
#include "app/run_start.h"
#include "campaign_tab/run_log.h"
#include "client/service_urls.h"
#include "net/http.h"

namespace dalmiro {

void OpenRankingWindow(AppContext& ctx) {
    Ui& ui = ctx.ui;
    {
        // The command's run, held until the window's creation takes over the load. It is refused
        // while a run fills the ranking list (the window is created anew below, which would cut
        // that run short), and a second press while the picture comes is told the load is going.
        const RunHandle run = StartRun(ctx, RunKind::KeywordLoad);
        if (!run)
            return;
        const auto adGroup = ChooseAdGroup(ctx);
        if (!adGroup)
            return;
        const PlatformState& platform = ctx.state.platform;
        const int item = adGroup->index + 1;
        ui.SetText(
            main_window::kRunLog,
            RunLogText(ui.ComboItemText(main_window::kCampaignCombo, adGroup->campaign.index),
                       ui.ComboItemText(main_window::kItemCombo, adGroup->index),
                       ui.ComboItemCount(main_window::kItemCombo),
                       ItemPageUrl(ctx.hosts, platform.promotedItemIds.At(item))));
        ui.SetPictureScaled(main_window::kItemPicture, true);
        ui.SetPicture(main_window::kItemPicture,
                      HttpGet(ItemPictureUrl(ctx.hosts, platform.promotedItemImagePaths.At(item))));
    }
    // The program may have ended while the picture came.
    if (!ui.IsWindowOpen(WindowId::Main))
        return;
    // The window's creation loads the keywords of the chosen ad group (ranking_window/) as the
    // run of this command. An open window is closed and created anew, so that its rows are those
    // of the current choice.
    ui.CloseWindow(WindowId::Analysis);
    ui.OpenWindow(WindowId::Analysis);
}

} // namespace dalmiro
