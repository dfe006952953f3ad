/*
 * Fills the ranking window's list with the chosen ad group's keywords, one row each: its number,
 * its word, its bid in yuan and its keyword id. Both entry points run one shared load under the
 * platform loading guard, so a load started while another runs returns at once. The reload clears
 * the rows first, while the first load appends. Pending events are processed after every row, so
 * the window stays responsive and can close part-way through.
 */
#include "platform/keyword_list.h"

#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "client/keyword_list.h"
#include "platform/bid_amount.h"
#include "platform/load_guard.h"
#include "platform/notices.h"
#include "platform/selection.h"

namespace dalmiro {

namespace rank_columns = ranking_window::rank_columns;

namespace {

void FillKeywordRows(AppContext& ctx, const ChosenAdGroup& adGroup) {
    const auto keywords = FetchKeywords(ctx.hosts, adGroup.campaign.campaignId, adGroup.adGroupId);
    // A failed fetch is told to the user and leaves the list and the progress bar as they were.
    if (!keywords.Ok()) {
        TellBackOfficeFailure(ctx, keywords.Failure());
        return;
    }
    const int count = static_cast<int>(keywords.Value().size());
    // Each load shows its own progress from an empty bar.
    ctx.ui.SetProgressMaximum(main_window::kKeywordLoadProgress, count);
    ctx.ui.SetProgressPosition(main_window::kKeywordLoadProgress, 0);
    for (int i = 1; i <= count; ++i) {
        const AdGroupKeyword& keyword = keywords.Value()[i - 1];
        const int row = ctx.ui.ListAppendRow(ranking_window::kRankList);
        if (row < 0)
            return; // the window was closed meanwhile
        ctx.state.analysis.loadingRow = row;
        ctx.state.analysis.currentKeyword = keyword.word;
        const auto cell = [&](int column, const Text& text) {
            ctx.ui.SetListCellText(ranking_window::kRankList, row, column, text);
        };
        cell(rank_columns::kNumber, std::to_string(i));
        cell(rank_columns::kKeyword, ctx.state.analysis.currentKeyword);
        cell(rank_columns::kBid, BidYuanText(keyword.maxPriceFen));
        cell(rank_columns::kKeywordId, keyword.keywordId);
        ctx.ui.SetProgressPosition(main_window::kKeywordLoadProgress, i);
        ctx.ui.ProcessPendingEvents();
    }
}

void Load(AppContext& ctx, bool replaceRows) {
    // Cleared before the guard is tried, so this happens even when another load holds the guard
    // and this call returns.
    ctx.state.stopRequested = 0;
    LoadGuard guard(ctx.state.platform.loading);
    if (!guard.Acquired())
        return;
    const auto adGroup = ChooseAdGroup(ctx);
    if (!adGroup)
        return;
    if (replaceRows)
        ctx.ui.ListClear(ranking_window::kRankList);
    FillKeywordRows(ctx, *adGroup);
}

} // namespace

void LoadKeywordList(AppContext& ctx) {
    Load(ctx, false);
}

void ReloadKeywordList(AppContext& ctx) {
    Load(ctx, true);
}

} // namespace dalmiro
