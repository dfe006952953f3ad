#include "campaign_tab/open_ranking_window.h"

#include "app/ad_group_choice.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "campaign_tab/run_log.h"
#include "client/service_urls.h"
#include "net/http.h"

namespace dalmiro {

void OpenRankingWindow(AppContext& ctx) {
    // The window is created anew below, which would cut short a run that fills its list.
    if (const auto writer = ctx.state.runs.WriterOf(ranking_window::kRankList)) {
        TellBusy(ctx, *writer);
        return;
    }
    const auto adGroup = ChooseAdGroup(ctx);
    if (!adGroup)
        return;
    Ui& ui = ctx.ui;
    {
        // Held while the picture comes, so that a second press meanwhile is told the load is
        // going instead of opening the window twice.
        const RunHandle run = StartRun(ctx, RunKind::KeywordLoad);
        if (!run)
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
