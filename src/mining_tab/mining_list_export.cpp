/*
 * Writes the result list's keyword column to a text file named from the seed box's current text
 * plus a fixed suffix, reporting with the saved or not-saved line of list_texts.
 */
#include "mining_tab/mining_list_export.h"

#include "app/main_window_controls.h"
#include "lists/keyword_export.h"
#include "lists/list_texts.h"

namespace dalmiro {

namespace mw = main_window;
namespace texts = list_texts;

void ExportMinedKeywords(AppContext& ctx) {
    const Text fileName = ctx.ui.GetText(mw::kSeedBox) + Gbk(texts::kMinedKeywordsFileSuffix);
    ExportKeywordColumn(
        ctx, mw::kMiningList, mw::mining_columns::kKeyword, fileName,
        {.written = texts::kMinedKeywordsSaved, .notWritten = texts::kMinedKeywordsNotSaved});
}

} // namespace dalmiro
