/*
 * Binds each event of the tab to its command. Every handler ignores its event arguments except the
 * header click, which passes the clicked column on.
 */
#include "mining_tab/mining_tab_handlers.h"

#include "app/main_window_controls.h"
#include "lists/column_sort.h"
#include "lists/xls_export.h"
#include "mining_tab/auto_mining.h"
#include "mining_tab/fast_mining.h"
#include "mining_tab/fetch_data.h"
#include "mining_tab/keyword_import.h"
#include "mining_tab/mining_list_commands.h"
#include "mining_tab/mining_list_export.h"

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

// Returns at once; the fetch loop ends when it next checks the stop request.
void OnStopFetchMenu(AppContext& context, const EventArgs&) {
    StopFetchingData(context);
}

void OnClearMiningListMenu(AppContext& context, const EventArgs&) {
    ClearMiningLists(context);
}

void OnCopyMinedKeywordMenu(AppContext& context, const EventArgs&) {
    CopyMinedKeyword(context);
}

void OnExportMinedKeywordsMenu(AppContext& context, const EventArgs&) {
    ExportMinedKeywords(context);
}

void OnExportMinedExcelMenu(AppContext& context, const EventArgs&) {
    // Passes the result list and its Excel dialog; which rows go out is decided by
    // ExportSelectedRowsToXls.
    ExportSelectedRowsToXls(context, main_window::kMiningList, main_window::kExcelDialog);
}

void OnRemoveContainingMenu(AppContext& context, const EventArgs&) {
    RemoveRowsContaining(context);
}

void OnMiningListHeaderClicked(AppContext& context, const EventArgs& args) {
    // Ascending is asked for on every click.
    SortClickedColumn(context, main_window::kMiningList, args.column, SortDirection::kAscending);
}

void OnMiningListRightClick(AppContext& context, const EventArgs&) {
    // Shows the menu kMiningPopup; the click's position and row are not used.
    context.ui.PopupMenu(main_window::kMiningPopup);
}

} // namespace dalmiro
