#include "ranking_window/load_keywords.h"

#include "app/ad_group_choice.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "client/keyword_list.h"
#include "ranking_window/bid_amount.h"

#include <cmath>

namespace dalmiro {

namespace rank_columns = ranking_window::rank_columns;

namespace {

void FillKeywordRows(AppContext& ctx, const RunHandle& run, const ChosenAdGroup& adGroup) {
    const auto keywords = FetchKeywords(ctx.hosts, adGroup.campaign.campaignId, adGroup.adGroupId);
    if (run.ShouldStop())
        return; // the window closed, or the program is ending, while the list came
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
            return; // the window is closed
        const auto cell = [&](int column, const Text& text) {
            ctx.ui.SetListCellText(ranking_window::kRankList, row, column, text);
        };
        cell(rank_columns::kNumber, std::to_string(i));
        cell(rank_columns::kKeyword, keyword.word);
        cell(rank_columns::kBid, BidYuanText(keyword.maxPriceFen));
        cell(rank_columns::kKeywordId, keyword.keywordId);
        ctx.ui.SetProgressPosition(main_window::kKeywordLoadProgress, i);
        ctx.ui.ProcessPendingEvents();
        if (run.ShouldStop())
            return; // the window was closed meanwhile
    }
}

} // namespace

CallResult<std::map<Text, long long>> ReloadListedBids(AppContext& ctx, std::string_view campaignId,
                                                       std::string_view adGroupId) {
    const auto keywords = FetchKeywords(ctx.hosts, campaignId, adGroupId);
    if (!keywords.Ok())
        return keywords.Failure();
    std::map<Text, long long> bids;
    for (const AdGroupKeyword& keyword : keywords.Value())
        bids.emplace(keyword.keywordId, std::llround(keyword.maxPriceFen));
    // The ids and the writes with no events in between: every row is where it was read.
    const std::vector<Text> ids =
        ctx.ui.ListColumnTexts(ranking_window::kRankList, rank_columns::kKeywordId);
    for (std::size_t row = 0; row < ids.size(); ++row) {
        const auto bid = bids.find(ids[row]);
        if (bid != bids.end() && !ids[row].empty())
            ctx.ui.SetListCellText(ranking_window::kRankList, static_cast<int>(row),
                                   rank_columns::kBid,
                                   BidYuanText(static_cast<double>(bid->second)));
    }
    return bids;
}

void LoadKeywordRows(AppContext& ctx) {
    // Shown before the rows load, so the merchant sees the load and its progress, and any
    // message about it comes over the open window.
    ctx.ui.ShowWindow(WindowId::Analysis, true);
    const RunHandle run = StartRun(ctx, RunKind::KeywordLoad);
    if (!run)
        return;
    if (const auto adGroup = ChooseAdGroup(ctx))
        FillKeywordRows(ctx, run, *adGroup);
}

} // namespace dalmiro
