#include "ranking_window/rank_list_files.h"

#include "app/file_name_text.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "lists/keyword_export.h"
#include "lists/keyword_file.h"
#include "lists/list_texts.h"
#include "lists/whole_file.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dalmiro {

namespace rw = ranking_window;
namespace texts = list_texts;

namespace {

// A run that writes the ranking list (the keyword load, the analysis, re-ranking) refuses the
// import; true when one did.
bool RefusedByRun(AppContext& ctx) {
    const auto writer = ctx.state.runs.WriterOf(rw::kRankList);
    if (writer)
        TellBusy(ctx, *writer);
    return writer.has_value();
}

} // namespace

void ImportRankKeywords(AppContext& ctx) {
    if (RefusedByRun(ctx))
        return;
    // An open dialog of no title or filter of its own.
    FileDialogRequest request;
    request.dialog = rw::kImportDialog;
    request.mode = FileDialogMode::Open;
    request.defaultFileName = FileNameText(ctx.state.analysis.importFile);
    const std::optional<std::string> path = ctx.ui.AskFileName(request);
    if (!path || path->empty())
        return;
    ctx.state.analysis.importFile = *path;
    // Events ran while the dialog was open.
    if (RefusedByRun(ctx))
        return;

    const std::optional<Bytes> bytes = ReadWholeFile(*path);
    if (!bytes) {
        TellAboutFile(ctx, texts::kImportUnreadable, *path);
        return;
    }
    std::vector<Text> keywords = ReadKeywordLines(*bytes);
    std::vector<std::vector<Text>> rows;
    rows.reserve(keywords.size());
    for (std::size_t n = 0; n < keywords.size(); ++n)
        rows.push_back({std::to_string(n + 1), std::move(keywords[n])});
    ctx.ui.ListReplaceRows(rw::kRankList, std::move(rows));
}

void ExportRankKeywords(AppContext& ctx) {
    ExportKeywordColumn(
        ctx, rw::kRankList, rw::rank_columns::kKeyword, Gbk(texts::kRankKeywordsFileName),
        {.written = texts::kRankKeywordsExported, .notWritten = texts::kRankKeywordsNotExported});
}

} // namespace dalmiro
