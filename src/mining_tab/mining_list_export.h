#pragma once
// "导出关键词" of the mining list's popup ("导出").
#include "app/context.h"

namespace dalmiro {

// The keyword of every result row, in list order, into "<seed>--关键词.txt" of the program's
// keyword folder, the seed being what "关键词：" holds now (empty too); "保存成功", or "保存失败："
// and the file's path, also when the seed holds a character no file name may have.
void ExportMinedKeywords(AppContext& ctx);

} // namespace dalmiro
