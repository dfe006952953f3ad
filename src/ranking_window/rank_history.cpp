/*
 * Builds history rows for the ranking list and opens a keyword's trend. RecordRankRow takes the
 * caller's source, keyword and figures, adds the campaign and item texts chosen now in the main
 * window's combo boxes, and hands the row to RecordHistoryRow under the Ranking list.
 * OnRankTrendMenu reads the keyword column of the selected row.
 */
#include "ranking_window/rank_history.h"

#include "app/keyword_history.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "ranking_window/ranking_texts.h"

namespace dalmiro {

namespace {

Text ChosenText(Ui& ui, ControlId combo) {
    return ui.ComboItemText(combo, ui.ComboSelectedIndex(combo));
}

} // namespace

Text ChosenItemText(Ui& ui) {
    return ChosenText(ui, main_window::kItemCombo);
}

void RecordRankRow(AppContext& ctx, const Text& source, const Text& keyword,
                   std::vector<Text> figures, std::optional<HistoryFault>* fault) {
    // With the history off, no row is built and no combo box is read.
    if (!ctx.state.history.Enabled())
        return;
    HistoryRow row;
    row.source = source;
    row.campaign = ChosenText(ctx.ui, main_window::kCampaignCombo);
    row.item = ChosenItemText(ctx.ui);
    row.keyword = keyword;
    row.figures = std::move(figures);
    RecordHistoryRow(ctx, HistoryList::Ranking, std::move(row), fault);
}

void OnRankTrendMenu(AppContext& ctx, const EventArgs&) {
    const int row = ctx.ui.ListSelectedRow(ranking_window::kRankList);
    if (row < 0) {
        TellUser(ctx, ranking_texts::kPickKeywordForTrend);
        return;
    }
    ShowKeywordTrend(ctx, HistoryList::Ranking,
                     ctx.ui.ListCellText(ranking_window::kRankList, row,
                                         ranking_window::rank_columns::kKeyword));
}

} // namespace dalmiro
