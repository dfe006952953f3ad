#include "ranking_window/recheck_rank.h"

#include "app/notice_texts.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "client/ranking_lookup.h"
#include "ranking_window/analysis_figures.h"
#include "ranking_window/rank_history.h"
#include "ranking_window/ranked_rows.h"
#include "ranking_window/ranking_texts.h"

namespace dalmiro {

namespace rank_columns = ranking_window::rank_columns;
using ranking_window::kRankList;

void RecheckSelectedRank(AppContext& ctx) {
    RunHandle run = StartRun(ctx, RunKind::Rerank);
    if (!run)
        return;
    const int row = ctx.ui.ListSelectedRow(kRankList);
    if (row < 0) {
        run.End();
        TellUser(ctx, ranking_texts::kPickKeywordToRecheck);
        return;
    }
    if (ChosenItemId(ctx).empty()) {
        run.End();
        TellUser(ctx, notice_texts::kPickItem);
        return;
    }
    const Text keyword = ctx.ui.ListCellText(kRankList, row, rank_columns::kKeyword);
    const auto lookup = FetchRankingLookup(ctx.hosts, keyword);
    if (run.ShouldStop())
        return; // the window was closed meanwhile
    run.End();
    if (!lookup.Ok()) {
        TellBackOfficeFailure(ctx, lookup.Failure());
        return;
    }
    // The item chosen now, written into the keyword's row (not whichever row is selected now).
    const auto text = RecheckedRankText(lookup.Value().adItemIds, ChosenItemId(ctx));
    if (text && RowHoldsKeyword(ctx.ui, row, keyword)) {
        ctx.ui.SetListCellText(kRankList, row, rank_columns::kRank, *text);
        // Only the bid and the rank are new; the figures stay those of the last analysis.
        RecordRankRow(ctx, Gbk(ranking_window::kRecheckRankMenu.caption), keyword,
                      {ctx.ui.ListCellText(kRankList, row, rank_columns::kBid), *text});
    }
    ctx.ui.ShowBalloonTip(ranking_window::kBalloon, Gbk(ranking_texts::kRankRechecked));
}

} // namespace dalmiro
