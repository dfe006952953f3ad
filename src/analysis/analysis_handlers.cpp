/*
 * Handlers of the keyword ranking window's menu and list events. All are empty except the
 * right-click handler, which opens the rank list's popup menu.
 */
#include "analysis/analysis_handlers.h"

#include "app/ranking_window_controls.h"

namespace dalmiro {

void OnStartQueryMenu(AppContext&, const EventArgs&) {}

void OnRecheckRankMenu(AppContext&, const EventArgs&) {}

void OnStopQueryMenu(AppContext&, const EventArgs&) {}

void OnCopyKeywordMenu(AppContext&, const EventArgs&) {}

void OnClearRankListMenu(AppContext&, const EventArgs&) {}

void OnHelpMenu(AppContext&, const EventArgs&) {}

void OnRankListRightClick(AppContext& context, const EventArgs&) {
    context.ui.PopupMenu(ranking_window::kRankPopup);
}

void OnRankListDoubleClick(AppContext&, const EventArgs&) {}

} // namespace dalmiro
