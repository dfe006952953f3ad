/*
 * Reads the selected campaign and promoted item from the main window's combo boxes and pairs each
 * index with its stored id. When a combo has no selection the user is told and nothing is
 * returned.
 */
#include "app/ad_group_choice.h"

#include "app/main_window_controls.h"
#include "app/notice_texts.h"
#include "app/notices.h"

namespace dalmiro {

namespace texts = notice_texts;

std::optional<ChosenCampaign> ChooseCampaign(AppContext& ctx) {
    const int index = ctx.ui.ComboSelectedIndex(main_window::kCampaignCombo);
    if (index < 0) {
        TellUser(ctx, texts::kPickCampaign);
        return std::nullopt;
    }
    // Combo item i reads its id at At(i + 1), so the id list is read from position 1 while the
    // combo counts from 0.
    return ChosenCampaign{index, std::to_string(ctx.state.platform.campaignIds.At(index + 1)),
                          ctx.ui.ComboItemText(main_window::kCampaignCombo, index)};
}

std::optional<ChosenAdGroup> ChooseAdGroup(AppContext& ctx) {
    auto campaign = ChooseCampaign(ctx);
    if (!campaign)
        return std::nullopt;
    const int index = ctx.ui.ComboSelectedIndex(main_window::kItemCombo);
    if (index < 0) {
        TellUser(ctx, texts::kPickItem);
        return std::nullopt;
    }
    return ChosenAdGroup{std::move(*campaign), index, ctx.state.platform.adGroupIds.At(index + 1)};
}

} // namespace dalmiro
