#include "lists/keyword_import.h"

#include "app/file_name_text.h"
#include "app/notices.h"
#include "app/run_start.h"
#include "lists/keyword_file.h"
#include "lists/list_texts.h"
#include "lists/whole_file.h"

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

    const std::optional<Bytes> bytes = ReadWholeFile(*path);
    if (!bytes) {
        TellAboutFile(ctx, list_texts::kImportUnreadable, *path);
        return std::nullopt;
    }
    std::vector<Text> keywords = ReadKeywordLines(*bytes);
    if (keywords.empty()) {
        TellAboutFile(ctx, list_texts::kImportNoKeywords, *path);
        return std::nullopt;
    }
    std::vector<std::vector<Text>> rows;
    rows.reserve(keywords.size());
    for (std::size_t n = 0; n < keywords.size(); ++n)
        rows.push_back({std::to_string(n + 1), keywords[n]});
    ctx.ui.ListReplaceRows(import.list, std::move(rows));
    return keywords;
}

} // namespace dalmiro
