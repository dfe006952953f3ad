/*
 * Binds the ranking list's import and export commands to the shared keyword file helpers, passing
 * this window's list, dialog, keyword column, file name and notice texts.
 */
#include "ranking_window/rank_list_files.h"

#include "app/ranking_window_controls.h"
#include "lists/keyword_export.h"
#include "lists/keyword_import.h"
#include "lists/list_texts.h"

namespace dalmiro {

namespace rw = ranking_window;
namespace texts = list_texts;

void ImportRankKeywords(AppContext& ctx) {
    ImportKeywordFile(ctx, {.list = rw::kRankList,
                            .dialog = rw::kImportDialog,
                            .lastFile = ctx.state.analysis.importFile});
}

void ExportRankKeywords(AppContext& ctx) {
    // Only the keyword column is written, and the file name is converted to GBK first.
    ExportKeywordColumn(
        ctx, rw::kRankList, rw::rank_columns::kKeyword, Gbk(texts::kRankKeywordsFileName),
        {.written = texts::kRankKeywordsExported, .notWritten = texts::kRankKeywordsNotExported});
}

} // namespace dalmiro
