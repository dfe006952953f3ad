#pragma once
// The commands of the tab "直通车分析": loading campaigns and promoted items, and opening the
// ranking window for the chosen ad group.
#include "app/context.h"

namespace dalmiro {

// Button "获取推广计划": see ReloadCampaigns.
void OnGetCampaignsClicked(AppContext& context, const EventArgs& args);
// Button "获取推广宝贝": see ReloadPromotedItems.
void OnGetPromotedItemsClicked(AppContext& context, const EventArgs& args);
// Button "获取关键词": see OpenRankingWindow.
void OnGetKeywordsClicked(AppContext& context, const EventArgs& args);

} // namespace dalmiro
