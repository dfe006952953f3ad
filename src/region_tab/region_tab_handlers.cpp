#include "region_tab/region_tab_handlers.h"

#include "app/main_window_controls.h"

namespace dalmiro {

void OnProvinceRankingClicked(AppContext&, const EventArgs&) {}

void OnCityRankingClicked(AppContext&, const EventArgs&) {}

void OnCopyCitiesMenu(AppContext&, const EventArgs&) {}

void OnRegionListHeaderClicked(AppContext&, const EventArgs&) {}

void OnRegionListRightClick(AppContext& context, const EventArgs&) {
    context.ui.PopupMenu(main_window::kRegionPopup);
}

} // namespace dalmiro
