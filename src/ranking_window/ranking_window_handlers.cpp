#include "ranking_window/ranking_window_handlers.h"

#include "app/ranking_window_controls.h"
#include "lists/column_sort.h"
#include "lists/xls_export.h"
#include "ranking_window/load_keywords.h"
#include "ranking_window/rank_list_files.h"
#include "ranking_window/update_bid.h"

namespace dalmiro {

void OnAnalysisWindowCreated(AppContext& context, const EventArgs&) {
    LoadKeywordRows(context);
}

void OnAnalysisWindowClosed(AppContext& context, const EventArgs&) {
    context.state.runs.StopWindow(WindowId::Analysis);
}

void OnStartQueryMenu(AppContext&, const EventArgs&) {}

void OnRecheckRankMenu(AppContext&, const EventArgs&) {}

void OnStopQueryMenu(AppContext&, const EventArgs&) {}

void OnCopyKeywordMenu(AppContext&, const EventArgs&) {}

void OnUpdateBidMenu(AppContext& context, const EventArgs&) {
    UpdateSelectedBid(context);
}

void OnImportRankKeywordsMenu(AppContext& context, const EventArgs&) {
    ImportRankKeywords(context);
}

void OnExportRankKeywordsMenu(AppContext& context, const EventArgs&) {
    ExportRankKeywords(context);
}

void OnExportRankExcelMenu(AppContext& context, const EventArgs&) {
    ExportSelectedRowsToXls(context, ranking_window::kRankList, ranking_window::kExcelDialog);
}

void OnClearRankListMenu(AppContext&, const EventArgs&) {}

void OnHelpMenu(AppContext&, const EventArgs&) {}

void OnRankListHeaderClicked(AppContext& context, const EventArgs& args) {
    SortClickedColumn(context, ranking_window::kRankList, args.column, SortDirection::kAscending);
}

void OnRankListRightClick(AppContext& context, const EventArgs&) {
    context.ui.PopupMenu(ranking_window::kRankPopup);
}

void OnRankListDoubleClick(AppContext&, const EventArgs&) {}

} // namespace dalmiro
