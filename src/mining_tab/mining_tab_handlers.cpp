#include "mining_tab/mining_tab_handlers.h"

#include "app/main_window_controls.h"
#include "mining_tab/auto_mining.h"
#include "mining_tab/fast_mining.h"
#include "mining_tab/fetch_data.h"
#include "mining_tab/keyword_import.h"
#include "mining_tab/mining_list_commands.h"

namespace dalmiro {

void OnImportKeywordsClicked(AppContext& context, const EventArgs&) {
    ImportMinedKeywords(context);
}

void OnAutoMineClicked(AppContext& context, const EventArgs&) {
    MineAutomatically(context);
}

void OnFastMineClicked(AppContext& context, const EventArgs&) {
    MineFast(context);
}

void OnFetchDataMenu(AppContext& context, const EventArgs&) {
    FetchKeywordData(context);
}

void OnStopFetchMenu(AppContext& context, const EventArgs&) {
    StopFetchingData(context);
}

void OnClearMiningListMenu(AppContext& context, const EventArgs&) {
    ClearMiningLists(context);
}

void OnCopyMinedKeywordMenu(AppContext& context, const EventArgs&) {
    CopyMinedKeyword(context);
}

void OnExportMinedKeywordsMenu(AppContext&, const EventArgs&) {}

void OnExportMinedExcelMenu(AppContext&, const EventArgs&) {}

void OnRemoveContainingMenu(AppContext& context, const EventArgs&) {
    RemoveRowsContaining(context);
}

void OnMiningListHeaderClicked(AppContext&, const EventArgs&) {}

void OnMiningListRightClick(AppContext& context, const EventArgs&) {
    context.ui.PopupMenu(main_window::kMiningPopup);
}

} // namespace dalmiro
