#pragma once
// The ranking list's keyword files: "导入关键词" and "导出关键词" of the popup's "导入导出".
#include "app/context.h"

namespace dalmiro {

// "导入关键词": the keywords of a keyword file the merchant picks become the ranking list
// (lists/keyword_import.h), one row each, numbered 1, 2, 3 … in column 0 with the keyword in
// column 1 and the other columns empty until the list is analysed again. Nothing changes when the
// dialog is cancelled, when the file cannot be read or holds no keyword (one line naming it), or
// while a run writes the ranking list (one line naming the run).
void ImportRankKeywords(AppContext& ctx);

// "导出关键词": the keyword of every row, in list order, into "导出关键词.txt" of the program's
// keyword folder (lists/keyword_export.h); "导出成功", or "导出失败：" and the file's path.
void ExportRankKeywords(AppContext& ctx);

} // namespace dalmiro
