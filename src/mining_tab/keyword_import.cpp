/*
 * Imports a keyword file into the result list and, only when keywords come back, rebuilds the
 * listed index from them so that it matches the new rows.
 */
#include "mining_tab/keyword_import.h"

#include "app/main_window_controls.h"
#include "lists/keyword_import.h"

namespace dalmiro {

namespace mw = main_window;

void ImportMinedKeywords(AppContext& ctx) {
    MiningState& mining = ctx.state.mining;
    if (const auto keywords = ImportKeywordFile(
            ctx,
            {.list = mw::kMiningList, .dialog = mw::kImportDialog, .lastFile = mining.importFile}))
        mining.listed.Reset(*keywords);
}

} // namespace dalmiro
