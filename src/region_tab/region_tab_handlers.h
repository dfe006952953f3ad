#pragma once
// The commands of the tab "地域排行": province and city counts of pasted text, and the region
// list's menu, header sort and right click.
#include "app/context.h"

namespace dalmiro {

void OnProvinceRankingClicked(AppContext& context, const EventArgs& args); // button "省份处理"
void OnCityRankingClicked(AppContext& context, const EventArgs& args);     // button "城市处理"
void OnCopyCitiesMenu(AppContext& context, const EventArgs& args);         // menu "复制城市"
// The region list: a column header clicked (args.column).
void OnRegionListHeaderClicked(AppContext& context, const EventArgs& args);
// The region list: right click; pops up the list's menu.
void OnRegionListRightClick(AppContext& context, const EventArgs& args);

} // namespace dalmiro
