/*
 * Binds the region tab's events to their commands. Every handler except the header one ignores its
 * arguments; the header handler passes the clicked column to SortClickedColumn with
 * SortDirection::kDescending.
 */
#include "region_tab/region_tab_handlers.h"

#include "app/main_window_controls.h"
#include "lists/column_sort.h"
#include "region_tab/copy_cities.h"
#include "region_tab/rank_regions.h"

namespace dalmiro {

void OnProvinceRankingClicked(AppContext& context, const EventArgs&) {
    RankProvinces(context);
}

void OnCityRankingClicked(AppContext& context, const EventArgs&) {
    RankCities(context);
}

void OnCopyCitiesMenu(AppContext& context, const EventArgs&) {
    CopySelectedCities(context);
}

void OnRegionListHeaderClicked(AppContext& context, const EventArgs& args) {
    SortClickedColumn(context, main_window::kRegionList, args.column, SortDirection::kDescending);
}

void OnRegionListRightClick(AppContext& context, const EventArgs&) {
    context.ui.PopupMenu(main_window::kRegionPopup);
}

} // namespace dalmiro
