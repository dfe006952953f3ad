#pragma once
// The commands of AnalysisWindow, the keyword ranking window: the keyword load on its creation,
// the stop of its runs on its closing, the analysis run, re-ranking, stop, the bid update, the
// batch bid and its undo, the watch and its stop, copy, import and export, clear, help, and its
// list's header sort, right click and double click.
#include "app/context.h"

namespace dalmiro {

// AnalysisWindow created: see LoadKeywordRows.
void OnAnalysisWindowCreated(AppContext& context, const EventArgs& args);
// AnalysisWindow closed (by the merchant, by "获取关键词" opening it anew, or with MainWindow):
// stops the window's runs, which end at their next step.
void OnAnalysisWindowClosed(AppContext& context, const EventArgs& args);
void OnStartQueryMenu(AppContext& context, const EventArgs& args);  // menu "开始查询"
void OnRecheckRankMenu(AppContext& context, const EventArgs& args); // menu "重查排名"
void OnStopQueryMenu(AppContext& context, const EventArgs& args);   // menu "停止查询"
void OnCopyKeywordMenu(AppContext& context, const EventArgs& args); // menu "复制关键词"
// Menu "更新出价": see UpdateSelectedBid.
void OnUpdateBidMenu(AppContext& context, const EventArgs& args);
// Menu "批量出价": see RunBatchBid.
void OnBatchBidMenu(AppContext& context, const EventArgs& args);
// Menu "撤销批量出价": see UndoBatchBid.
void OnUndoBatchBidMenu(AppContext& context, const EventArgs& args);
// Menu "定时查询": see StartRankWatch.
void OnWatchMenu(AppContext& context, const EventArgs& args);
// Menu "停止定时": see StopRankWatch.
void OnStopWatchMenu(AppContext& context, const EventArgs& args);
void OnImportRankKeywordsMenu(AppContext& context, const EventArgs& args); // menu "导入关键词"
void OnExportRankKeywordsMenu(AppContext& context, const EventArgs& args); // menu "导出关键词"
void OnExportRankExcelMenu(AppContext& context, const EventArgs& args); // menu "导出选中excel"
void OnClearRankListMenu(AppContext& context, const EventArgs& args);   // menu "清空数据"
void OnHelpMenu(AppContext& context, const EventArgs& args);            // menu "使用说明"
// The ranking list: a column header clicked (args.column).
void OnRankListHeaderClicked(AppContext& context, const EventArgs& args);
// The ranking list: right click; pops up the list's menu.
void OnRankListRightClick(AppContext& context, const EventArgs& args);
// The ranking list: double click (args.row).
void OnRankListDoubleClick(AppContext& context, const EventArgs& args);

} // namespace dalmiro
