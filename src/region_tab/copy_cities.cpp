/*
 * Copies the names of the region list's selected rows to the clipboard as lines ending in CR LF.
 * It reads the name column once and indexes it by row number.
 */
#include "region_tab/copy_cities.h"

#include "app/main_window_controls.h"

#include <vector>

namespace dalmiro {

namespace mw = main_window;

void CopySelectedCities(AppContext& ctx) {
    const std::vector<int> selected = ctx.ui.ListSelectedRows(mw::kRegionList); // ascending
    Text lines;
    if (!selected.empty()) {
        const std::vector<Text> names =
            ctx.ui.ListColumnTexts(mw::kRegionList, mw::region_columns::kName);
        for (const int row : selected) {
            // A row past the column's end still adds a line, which is empty but keeps its CR LF.
            if (row >= 0 && static_cast<std::size_t>(row) < names.size())
                lines += names[static_cast<std::size_t>(row)];
            lines += "\r\n";
        }
    }
    ctx.ui.SetClipboardText(lines);
}

} // namespace dalmiro
