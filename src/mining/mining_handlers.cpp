/*
 * Binds the mining tab's buttons and menu commands to handlers; only the mining list's right click
 * acts here, opening the mining popup, while the other handlers return without doing anything.
 */
#include "mining/mining_handlers.h"

#include "app/main_window_controls.h"

namespace dalmiro {

void OnImportKeywordsClicked(AppContext&, const EventArgs&) {}

void OnAutoMineClicked(AppContext&, const EventArgs&) {}

void OnFastMineClicked(AppContext&, const EventArgs&) {}

void OnMiningListRightClick(AppContext& context, const EventArgs&) {
    // The event's arguments are not read, so the menu opens whether or not a row is under the
    // click.
    context.ui.PopupMenu(main_window::kMiningPopup);
}

void OnFetchDataMenu(AppContext&, const EventArgs&) {}

void OnStopFetchMenu(AppContext&, const EventArgs&) {}

void OnClearMiningListMenu(AppContext&, const EventArgs&) {}

void OnCopyMinedKeywordMenu(AppContext&, const EventArgs&) {}

void OnRemoveContainingMenu(AppContext&, const EventArgs&) {}

} // namespace dalmiro
