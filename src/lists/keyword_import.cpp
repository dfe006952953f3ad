#include "lists/keyword_import.h"

#include "app/file_name_text.h"
#include "app/notices.h"
#include "app/run_start.h"
#include "lists/keyword_file.h"
#include "lists/list_texts.h"
#include "lists/whole_file.h"
#include "util/text_file.h"

#include <string>
#include <utility>

namespace dalmiro {
namespace {

// A run that writes the list refuses the import; true when one did.
bool RefusedByRun(AppContext& ctx, ControlId list) {
    const auto writer = ctx.state.runs.WriterOf(list);
    if (writer)
        TellBusy(ctx, *writer);
    return writer.has_value();
}

} // namespace

std::optional<std::vector<Text>> ImportKeywordFile(AppContext& ctx, const KeywordImport& import) {
    if (RefusedByRun(ctx, import.list))
        return std::nullopt;
    FileDialogRequest request;
    request.dialog = import.dialog;
    request.mode = FileDialogMode::Open;
    request.defaultFileName = FileNameText(import.lastFile);
    const std::optional<std::string> path = ctx.ui.AskFileName(request);
    if (!path || path->empty())
        return std::nullopt;
    import.lastFile = *path;
    // Events ran while the dialog was open.
    if (RefusedByRun(ctx, import.list))
        return std::nullopt;

    FileStart file = ReadFileStart(*path, kKeywordFileLimit);
    if (file.outcome == FileRead::NotARegularFile || file.outcome == FileRead::Unreadable) {
        TellAboutFile(ctx,
                      file.outcome == FileRead::NotARegularFile ? list_texts::kImportNotAFile
                                                                : list_texts::kImportUnreadable,
                      *path);
        return std::nullopt;
    }
    // A file whose text ends (at a zero character or a Ctrl-Z) within the part read is whole;
    // otherwise a part cut at the limit keeps its whole lines only.
    bool cut = file.outcome == FileRead::Cut && TextFileEnd(file.bytes) == Bytes::npos;
    if (cut)
        file.bytes.resize(WholeLinesLength(file.bytes));
    // One keyword beyond the most tells a file that holds more.
    std::vector<Text> keywords = ReadKeywordLines(file.bytes, kKeywordFileMostKeywords + 1);
    file.bytes = Bytes();
    if (keywords.size() > kKeywordFileMostKeywords) {
        keywords.pop_back();
        cut = true;
    }
    if (keywords.empty()) {
        TellAboutFile(ctx, cut ? list_texts::kImportTooLarge : list_texts::kImportNoKeywords,
                      *path);
        return std::nullopt;
    }
    std::vector<std::vector<Text>> rows;
    rows.reserve(keywords.size());
    for (std::size_t n = 0; n < keywords.size(); ++n)
        rows.push_back({std::to_string(n + 1), keywords[n]});
    ctx.ui.ListReplaceRows(import.list, std::move(rows));
    if (cut)
        TellAboutFile(ctx, list_texts::kImportCut, *path);
    return keywords;
}

} // namespace dalmiro
