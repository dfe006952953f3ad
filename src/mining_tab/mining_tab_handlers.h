#pragma once
// The commands of the tab "淘词分析": keyword import, automatic and fast mining, the metrics
// fetch and the mining list's menu, header sort and right click.
#include "app/context.h"

namespace dalmiro {

void OnImportKeywordsClicked(AppContext& context, const EventArgs& args); // button "导入关键词"
void OnAutoMineClicked(AppContext& context, const EventArgs& args);       // button "自动淘词"
void OnFastMineClicked(AppContext& context, const EventArgs& args);       // button "极速"
void OnFetchDataMenu(AppContext& context, const EventArgs& args);         // menu "获取数据"
void OnStopFetchMenu(AppContext& context, const EventArgs& args); // menu "停止获取数据  "
void OnClearMiningListMenu(AppContext& context, const EventArgs& args);  // menu "清空数据"
void OnCopyMinedKeywordMenu(AppContext& context, const EventArgs& args); // menu "复制关键词"
void OnExportMinedKeywordsMenu(AppContext& context, const EventArgs& args); // menu "导出关键词"
void OnExportMinedExcelMenu(AppContext& context, const EventArgs& args); // menu "导出选中Excel"
void OnRemoveContainingMenu(AppContext& context, const EventArgs& args); // menu "去除包含关键词"
// The mining list: a column header clicked (args.column).
void OnMiningListHeaderClicked(AppContext& context, const EventArgs& args);
// The mining list: right click; pops up the list's menu.
void OnMiningListRightClick(AppContext& context, const EventArgs& args);

} // namespace dalmiro
