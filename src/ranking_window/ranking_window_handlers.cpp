/*
 * Forwards each event of the ranking window to the command that does the work, one call per
 * handler, and no handler holds state of its own. Most handlers ignore the event arguments; only
 * the header click reads args.column.
 */
#include "ranking_window/ranking_window_handlers.h"

#include "app/ranking_window_controls.h"
#include "lists/column_sort.h"
#include "lists/xls_export.h"
#include "ranking_window/batch_bid.h"
#include "ranking_window/keyword_analysis.h"
#include "ranking_window/load_keywords.h"
#include "ranking_window/rank_list_commands.h"
#include "ranking_window/rank_list_files.h"
#include "ranking_window/rank_watch.h"
#include "ranking_window/recheck_rank.h"
#include "ranking_window/update_bid.h"

namespace dalmiro {

void OnAnalysisWindowCreated(AppContext& context, const EventArgs&) {
    LoadKeywordRows(context);
}

void OnAnalysisWindowClosed(AppContext& context, const EventArgs&) {
    // Stops by window rather than by run kind, so this one call covers every kind of run tied to
    // the Analysis window.
    context.state.runs.StopWindow(WindowId::Analysis);
}

void OnStartQueryMenu(AppContext& context, const EventArgs&) {
    RunKeywordAnalysis(context);
}

void OnRecheckRankMenu(AppContext& context, const EventArgs&) {
    RecheckSelectedRank(context);
}

void OnStopQueryMenu(AppContext& context, const EventArgs&) {
    StopKeywordLoops(context);
}

void OnCopyKeywordMenu(AppContext& context, const EventArgs&) {
    CopySelectedKeyword(context);
}

void OnUpdateBidMenu(AppContext& context, const EventArgs&) {
    UpdateSelectedBid(context);
}

void OnBatchBidMenu(AppContext& context, const EventArgs&) {
    RunBatchBid(context);
}

void OnUndoBatchBidMenu(AppContext& context, const EventArgs&) {
    UndoBatchBid(context);
}

void OnWatchMenu(AppContext& context, const EventArgs&) {
    StartRankWatch(context);
}

void OnStopWatchMenu(AppContext& context, const EventArgs&) {
    StopRankWatch(context);
}

void OnImportRankKeywordsMenu(AppContext& context, const EventArgs&) {
    ImportRankKeywords(context);
}

void OnExportRankKeywordsMenu(AppContext& context, const EventArgs&) {
    ExportRankKeywords(context);
}

void OnExportRankExcelMenu(AppContext& context, const EventArgs&) {
    // Exports the selected rows of the ranking list through the list's own Excel file dialog.
    ExportSelectedRowsToXls(context, ranking_window::kRankList, ranking_window::kExcelDialog);
}

void OnClearRankListMenu(AppContext& context, const EventArgs&) {
    ClearRankList(context);
}

void OnHelpMenu(AppContext& context, const EventArgs&) {
    ShowAnalysisHelp(context);
}

void OnRankListHeaderClicked(AppContext& context, const EventArgs& args) {
    // The direction passed is ascending on every click; any change on a repeated click is left to
    // SortClickedColumn.
    SortClickedColumn(context, ranking_window::kRankList, args.column, SortDirection::kAscending);
}

void OnRankListRightClick(AppContext& context, const EventArgs&) {
    // Shows the list's popup menu, whose items reach the menu handlers above.
    context.ui.PopupMenu(ranking_window::kRankPopup);
}

void OnRankListDoubleClick(AppContext& context, const EventArgs&) {
    // The double click does what "复制关键词" does, on the selected row; args.row is not read.
    CopySelectedKeyword(context);
}

} // namespace dalmiro
