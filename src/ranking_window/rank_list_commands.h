#pragma once
// The small commands of the ranking list's popup menu "菜单" and of its double click.
#include "app/context.h"

namespace dalmiro {

// "停止查询": asks the keyword loops ("开始查询", "批量出价", "撤销批量出价", and "获取数据" of the
// tab "淘词分析") to end after their current keyword or request. Chosen while nothing runs, it has
// no effect on the next run.
void StopKeywordLoops(AppContext& ctx);

// "清空数据": removes every row of the ranking list, and with them their colours. An analysis run
// going ends at once and writes nothing more, and so does a watch ("定时查询"); any other run that
// writes the list refuses the clear in one line.
void ClearRankList(AppContext& ctx);

// "复制关键词", and the double click on the list: the selected row's keyword to the clipboard,
// confirmed by a balloon tip. With no row selected, one line says to select one and the
// clipboard stays as it was.
void CopySelectedKeyword(AppContext& ctx);

// "使用说明": the help box ("软件数据说明").
void ShowAnalysisHelp(AppContext& ctx);

} // namespace dalmiro
