#pragma once
// "复制城市" of the region list's popup ("复制").
#include "app/context.h"

namespace dalmiro {

// Puts the name (column 1) of every selected region row on the clipboard, in list order, each
// followed by CR LF; with no row selected the clipboard is emptied.
void CopySelectedCities(AppContext& ctx);

} // namespace dalmiro
