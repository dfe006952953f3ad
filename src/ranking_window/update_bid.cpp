#include "ranking_window/update_bid.h"

#include "app/ad_group_choice.h"
#include "app/keyword_history.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "client/bid_update.h"
#include "client/request_values.h"
#include "client/sign_in_check.h"
#include "ranking_window/bid_amount.h"
#include "ranking_window/ranking_texts.h"

namespace dalmiro {

namespace rank_columns = ranking_window::rank_columns;

namespace texts = ranking_texts;

namespace {

// The row that holds the keyword id now: the list may have been sorted or cleared while the
// request was under way (events run during it). -1 when the keyword is no longer listed.
int RowOfKeyword(Ui& ui, int likelyRow, const Text& keywordId) {
    const auto idAt = [&](int row) {
        return ui.ListCellText(ranking_window::kRankList, row, rank_columns::kKeywordId);
    };
    if (likelyRow < ui.ListRowCount(ranking_window::kRankList) && idAt(likelyRow) == keywordId)
        return likelyRow;
    for (int row = 0; row < ui.ListRowCount(ranking_window::kRankList); ++row)
        if (idAt(row) == keywordId)
            return row;
    return -1;
}

} // namespace

void UpdateSelectedBid(AppContext& ctx) {
    const RunHandle run = StartRun(ctx, RunKind::BidUpdate);
    if (!run)
        return;
    Ui& ui = ctx.ui;
    const int row = ui.ListSelectedRow(ranking_window::kRankList);
    if (row < 0) {
        TellUser(ctx, texts::kPickKeywordRow);
        return;
    }
    const Text keywordId =
        ui.ListCellText(ranking_window::kRankList, row, rank_columns::kKeywordId);
    if (keywordId.empty()) {
        TellUser(ctx, texts::kRowWithoutKeywordId);
        return;
    }
    const auto adGroup = ChooseAdGroup(ctx);
    if (!adGroup)
        return;
    // Without a page token the back office cannot take the update: the merchant is asked to sign
    // in before being asked for a bid. A token or an id that must not go into the body is told
    // before the question too.
    if (const auto failure = CheckToken(ctx.state.platform.loginToken)) {
        TellBackOfficeFailure(ctx, *failure);
        return;
    }
    if (const auto failure =
            CheckIds({keywordId, adGroup->campaign.campaignId, adGroup->adGroupId})) {
        TellBackOfficeFailure(ctx, *failure);
        return;
    }

    const Text keyword = ui.ListCellText(ranking_window::kRankList, row, rank_columns::kKeyword);
    const Text shownBid = ui.ListCellText(ranking_window::kRankList, row, rank_columns::kBid);
    const auto typed = ui.AskText(WindowId::Analysis, BidPrompt(keyword), Gbk(texts::kBidCaption),
                                  BidYuanNumber(shownBid));
    if (!typed || run.ShouldStop())
        return; // cancelled, or the window was closed meanwhile
    const auto bidFen = ParseBidFen(*typed);
    if (!bidFen || !IsBidInRange(*bidFen)) {
        TellUser(ctx, texts::kBidOutOfRange, MessageIcon::Warning);
        return;
    }
    const std::optional<long long> currentFen = ParseBidFen(shownBid);
    if (IsBidJump(currentFen, *bidFen)) {
        const MessageAnswer answer =
            ui.ShowMessage(BidJumpQuestion(keyword, currentFen, *bidFen), Gbk(texts::kBidCaption),
                           MessageButtons::YesNo, MessageIcon::Question, WindowId::Analysis);
        if (answer != MessageAnswer::Yes || run.ShouldStop())
            return; // "否" sends nothing
    }

    const auto sent = SendBidUpdate(ctx.hosts, {keywordId, *bidFen, ctx.state.platform.loginToken,
                                                adGroup->campaign.campaignId, adGroup->adGroupId});
    if (run.ShouldStop())
        return; // the window it was asked in is closed, or the program is ending
    if (sent.Ok()) {
        // Kept in the history, so that the keyword's trend shows it.
        BidChange change;
        change.source = Gbk(ranking_window::kUpdateBidMenu.caption);
        change.campaign = adGroup->campaign.name;
        change.campaignId = adGroup->campaign.campaignId;
        change.adGroupId = adGroup->adGroupId;
        change.keywordId = keywordId;
        change.keyword = keyword;
        change.oldBidFen = currentFen;
        change.newBidFen = *bidFen;
        RecordBidChange(ctx, std::move(change));
        if (const int now = RowOfKeyword(ui, row, keywordId); now >= 0)
            ui.SetListCellText(ranking_window::kRankList, now, rank_columns::kBid,
                               BidYuanText(static_cast<double>(*bidFen)));
        ui.ShowBalloonTip(ranking_window::kBalloon, Gbk(texts::kBidUpdated));
        return;
    }
    switch (sent.Failure()) {
    case CallFailure::NotSignedIn:
    case CallFailure::InvalidValue:
        TellBackOfficeFailure(ctx, sent.Failure());
        return;
    case CallFailure::Unreachable:
    case CallFailure::Refused:
    case CallFailure::Unreadable:
        TellUser(ctx, texts::kBidFailed, MessageIcon::Warning);
        return;
    }
}

} // namespace dalmiro
