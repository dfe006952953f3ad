#include "mining_tab/keyword_import.h"

#include "app/file_name_text.h"
#include "app/main_window_controls.h"
#include "app/notice_texts.h"
#include "app/run_start.h"
#include "lists/keyword_file.h"
#include "lists/whole_file.h"
#include "mining_tab/mining_texts.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dalmiro {

namespace mw = main_window;

namespace {

// A run that writes the result list refuses the import; true when one did.
bool RefusedByRun(AppContext& ctx) {
    const auto writer = ctx.state.runs.WriterOf(mw::kMiningList);
    if (writer)
        TellBusy(ctx, *writer);
    return writer.has_value();
}

} // namespace

void ImportMinedKeywords(AppContext& ctx) {
    if (RefusedByRun(ctx))
        return;
    MiningState& mining = ctx.state.mining;
    // An open dialog of no title or filter of its own.
    FileDialogRequest request;
    request.dialog = mw::kImportDialog;
    request.mode = FileDialogMode::Open;
    request.defaultFileName = FileNameText(mining.importFile);
    const std::optional<std::string> path = ctx.ui.AskFileName(request);
    if (!path || path->empty())
        return;
    mining.importFile = *path;
    // Events ran while the dialog was open.
    if (RefusedByRun(ctx))
        return;

    const std::optional<Bytes> bytes = ReadWholeFile(*path);
    if (!bytes) {
        ctx.ui.ShowMessage(Gbk(mining_texts::kImportUnreadable) + FileNameText(*path),
                           Gbk(notice_texts::kCaption), MessageButtons::Ok, MessageIcon::Warning,
                           std::nullopt);
        return;
    }
    const std::vector<Text> keywords = ReadKeywordLines(*bytes);
    std::vector<std::vector<Text>> rows;
    rows.reserve(keywords.size());
    for (std::size_t n = 0; n < keywords.size(); ++n)
        rows.push_back({std::to_string(n + 1), keywords[n]});
    ctx.ui.ListReplaceRows(mw::kMiningList, std::move(rows));
    mining.listed.Reset(keywords);
}

} // namespace dalmiro
