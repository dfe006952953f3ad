#pragma once
// "导入关键词" of both lists: the lines of a keyword file the merchant picks (lists/keyword_file.h)
// become the list's rows, numbered 1, 2, 3 … in column 0 with the keyword in column 1, in place of
// what the list held. The open dialog, of no title or filter of its own, proposes the file
// confirmed last.
//
// Only a regular file is read, and only its first 16 MiB and its first million keywords (the rows
// of a list take many times a short keyword's bytes): a bigger file brings in the whole lines
// within those bounds, and the merchant is told in one line naming the file that the rest was left
// out. A file whose text ends (at a zero character or a Ctrl-Z) within the first 16 MiB is read
// that far, whatever follows.
//
// The list stays as it was when the dialog is cancelled, while a run writes the list (one line
// naming the run, before any dialog), when the file is not a regular file (a folder, a named pipe,
// a device), cannot be read, holds no keyword, or holds no whole line within the part read (one
// line naming the file each).
#include "app/context.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dalmiro {

// The most of a keyword file an import reads, in bytes and in keywords (the texts that tell of a
// cut name both).
inline constexpr std::size_t kKeywordFileLimit = std::size_t{16} << 20;
inline constexpr std::size_t kKeywordFileMostKeywords = 1'000'000;

struct KeywordImport {
    ControlId list;
    ControlId dialog; // the window's open-file dialog
    // The file the dialog last confirmed (local file-system encoding), kept between imports.
    std::string& lastFile;
};

// Imports into the list; the keywords it now holds, or nothing when it was left as it was.
std::optional<std::vector<Text>> ImportKeywordFile(AppContext& ctx, const KeywordImport& import);

} // namespace dalmiro
