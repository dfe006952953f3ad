#pragma once
// "导入关键词" of both lists: the lines of a keyword file the merchant picks (lists/keyword_file.h)
// become the list's rows, numbered 1, 2, 3 … in column 0 with the keyword in column 1, in place of
// what the list held. The open dialog, of no title or filter of its own, proposes the file
// confirmed last.
//
// The list stays as it was when the dialog is cancelled, while a run writes the list (one line
// naming the run, before any dialog), when the file cannot be read, or when it holds no keyword
// (one line naming the file each).
#include "app/context.h"

#include <optional>
#include <string>
#include <vector>

namespace dalmiro {

struct KeywordImport {
    ControlId list;
    ControlId dialog; // the window's open-file dialog
    // The file the dialog last confirmed (local file-system encoding), kept between imports.
    std::string& lastFile;
};

// Imports into the list; the keywords it now holds, or nothing when it was left as it was.
std::optional<std::vector<Text>> ImportKeywordFile(AppContext& ctx, const KeywordImport& import);

} // namespace dalmiro
