#include "mining_tab/mining_tab_handlers.h"

#include "app/main_window_controls.h"

namespace dalmiro {

void OnImportKeywordsClicked(AppContext&, const EventArgs&) {}

void OnAutoMineClicked(AppContext&, const EventArgs&) {}

void OnFastMineClicked(AppContext&, const EventArgs&) {}

void OnFetchDataMenu(AppContext&, const EventArgs&) {}

void OnStopFetchMenu(AppContext&, const EventArgs&) {}

void OnClearMiningListMenu(AppContext&, const EventArgs&) {}

void OnCopyMinedKeywordMenu(AppContext&, const EventArgs&) {}

void OnExportMinedKeywordsMenu(AppContext&, const EventArgs&) {}

void OnExportMinedExcelMenu(AppContext&, const EventArgs&) {}

void OnRemoveContainingMenu(AppContext&, const EventArgs&) {}

void OnMiningListHeaderClicked(AppContext&, const EventArgs&) {}

void OnMiningListRightClick(AppContext& context, const EventArgs&) {
    context.ui.PopupMenu(main_window::kMiningPopup);
}

} // namespace dalmiro
