#pragma once
// The small commands of the result list's popup menu "直通车选词菜单".
#include "app/context.h"

namespace dalmiro {

// "清空数据": empties the result list and both work lists. Fast mining's numbering and word list
// and column 9's title stay. Refused while a run writes one of the lists.
void ClearMiningLists(AppContext& ctx);

// "去除包含关键词": deletes every result row whose keyword contains the keyword box's word
// (mining_tab/rows_containing.h), in one go; the rows that stay keep their numbers. A removal of
// more than half of the rows asks first, with both counts; "否" deletes nothing. With an empty box
// nothing is deleted and the merchant is told what to enter. Refused while another run writes the
// result list.
void RemoveRowsContaining(AppContext& ctx);

// "复制关键词": the keyword of the first selected row to the clipboard, confirmed by a balloon
// tip. With no row selected, one line says to select one and the clipboard stays as it was.
void CopyMinedKeyword(AppContext& ctx);

// "停止获取数据  ": asks the keyword loops ("获取数据", and "开始查询" of the ranking window) to
// end after their current keyword. The mining runs do not obey it.
void StopFetchingData(AppContext& ctx);

} // namespace dalmiro
