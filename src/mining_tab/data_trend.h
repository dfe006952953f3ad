#pragma once
// The mining list's rows in the keyword history: the trend of the selected keyword.
#include "app/context.h"

namespace dalmiro {

// menu "数据走势": the trend window of the selected row's keyword.
void OnDataTrendMenu(AppContext& ctx, const EventArgs& args);

} // namespace dalmiro
