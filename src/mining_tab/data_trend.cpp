/*
 * Shows the metrics-history trend of the keyword in the mining list's selected row.
 */
#include "mining_tab/data_trend.h"

#include "app/keyword_history.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "mining_tab/mining_texts.h"

namespace dalmiro {

void OnDataTrendMenu(AppContext& ctx, const EventArgs&) {
    const int row = ctx.ui.ListSelectedRow(main_window::kMiningList);
    // A negative row means nothing is selected, so no trend is shown.
    if (row < 0) {
        TellUser(ctx, mining_texts::kPickKeywordForTrend);
        return;
    }
    ShowKeywordTrend(
        ctx, HistoryList::Metrics,
        ctx.ui.ListCellText(main_window::kMiningList, row, main_window::mining_columns::kKeyword));
}

} // namespace dalmiro
