#pragma once
// The keyword exports of both lists ("导出关键词"): the keyword column of every row, in list
// order, as a keyword file (lists/keyword_file.h) in the program's keyword folder
// (app/program_folders.h), created or replaced whole (lists/whole_file.h).
#include "app/context.h"

#include <string_view>

namespace dalmiro {

struct KeywordExportTexts {
    std::string_view written;    // the whole line shown once the file is written
    std::string_view notWritten; // shown before the file's path when it could not be
};

// Writes column `column` of every row of `list` into the file `fileName` (GBK) of the keyword
// folder and tells the merchant which of the two texts holds, without icon: the written text
// alone when the file went to the program's folder; followed, on lines of their own, by where the
// file went when it went to the user's data folder instead; the not-written text followed by the
// file's path when it could not be written. A name that cannot name a file in a folder
// (app/file_name_text.h: a path separator, a colon, ...) is not written. True when written.
bool ExportKeywordColumn(AppContext& ctx, ControlId list, int column, const Text& fileName,
                         const KeywordExportTexts& texts);

} // namespace dalmiro
