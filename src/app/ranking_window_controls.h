#pragma once
// Every control and menu item of AnalysisWindow, the keyword ranking window, and the columns of
// its list. The layout table, the binding table, the handlers and the tests all name controls
// through these.
#include "app/control_id.h"

namespace dalmiro::ranking_window {

inline constexpr WindowId kWindow = WindowId::Analysis;

inline constexpr ControlId kRankList{kWindow, "超级列表框1"};
inline constexpr ControlId kImportDialog{kWindow, "通用对话框1"};
inline constexpr ControlId kExcelDialog{kWindow, "通用对话框2"};
inline constexpr ControlId kBalloon{kWindow, "气球提示框1"};
// Under the list: the watch's status line ("定时查询") and its alerts, the latest first.
inline constexpr ControlId kWatchStatus{kWindow, "定时状态"};
inline constexpr ControlId kWatchAlerts{kWindow, "定时提醒"};

// ---- menus: one hidden top-level menu, the popup of kRankList ----
inline constexpr MenuId kRankPopup{kWindow, "菜单"};
inline constexpr MenuId kStartQueryMenu{kWindow, "开始查询"};
inline constexpr MenuId kRecheckRankMenu{kWindow, "重查排名"};
inline constexpr MenuId kStopQueryMenu{kWindow, "停止查询"};
inline constexpr MenuId kCopyKeywordMenu{kWindow, "复制关键词"};
inline constexpr MenuId kUpdateBidMenu{kWindow, "更新出价"};
inline constexpr MenuId kBatchBidMenu{kWindow, "批量出价"};
inline constexpr MenuId kUndoBatchBidMenu{kWindow, "撤销批量出价"};
inline constexpr MenuId kImportExportSubmenu{kWindow, "导入导出"};
inline constexpr MenuId kImportKeywordsMenu{kWindow, "导入关键词"};
inline constexpr MenuId kExportKeywordsMenu{kWindow, "导出关键词"};
inline constexpr MenuId kExportExcelMenu{kWindow, "导出选中excel"};
inline constexpr MenuId kClearMenu{kWindow, "清空数据"};
inline constexpr MenuId kHelpMenu{kWindow, "使用说明"};
inline constexpr MenuId kRankTrendMenu{kWindow, "排名走势"};
inline constexpr MenuId kWatchMenu{kWindow, "定时查询"};
inline constexpr MenuId kStopWatchMenu{kWindow, "停止定时"};

// ---- columns of kRankList, 0-based ----
namespace rank_columns {
inline constexpr int kNumber = 0;
inline constexpr int kKeyword = 1;
inline constexpr int kBid = 2;
inline constexpr int kRank = 3;
inline constexpr int kSearchCount = 4;
inline constexpr int kImpressions = 5;    // "展现数|增量"
inline constexpr int kClickRate = 6;      // "点击率|增长率"
inline constexpr int kConversionRate = 7; // "转化率|增长率"
inline constexpr int kAveragePrice = 8;
inline constexpr int kKeywordId = 9; // zero pixels wide
inline constexpr int kRatio = 10;    // "倍数"
inline constexpr int kGrade = 11;    // "类型"
inline constexpr int kStrength = 12; // "推广力"
inline constexpr int kCount = 13;
} // namespace rank_columns

// ---- columns of kWatchAlerts ----
namespace alert_columns {
inline constexpr int kTime = 0; // when the run that told it ended, "14:30"
inline constexpr int kLine = 1; // "连衣裙：第 3 名 → 第 12 名"
inline constexpr int kCount = 2;
} // namespace alert_columns

} // namespace dalmiro::ranking_window
