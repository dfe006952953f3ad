#include "region_tab/region_tab_handlers.h"

#include "app/main_window_controls.h"
#include "region_tab/rank_regions.h"

namespace dalmiro {

void OnProvinceRankingClicked(AppContext& context, const EventArgs&) {
    RankProvinces(context);
}

void OnCityRankingClicked(AppContext& context, const EventArgs&) {
    RankCities(context);
}

void OnCopyCitiesMenu(AppContext&, const EventArgs&) {}

void OnRegionListHeaderClicked(AppContext&, const EventArgs&) {}

void OnRegionListRightClick(AppContext& context, const EventArgs&) {
    context.ui.PopupMenu(main_window::kRegionPopup);
}

} // namespace dalmiro
