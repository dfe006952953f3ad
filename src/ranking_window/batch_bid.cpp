#include "ranking_window/batch_bid.h"

#include "app/ad_group_choice.h"
#include "app/batch_bid_rule.h"
#include "app/keyword_history.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "client/bid_update.h"
#include "client/request_values.h"
#include "client/sign_in_check.h"
#include "ranking_window/batch_bid_undo.h"
#include "ranking_window/bid_amount.h"
#include "ranking_window/keyword_analysis.h"
#include "ranking_window/load_keywords.h"
#include "ranking_window/ranking_texts.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace dalmiro {

namespace rank_columns = ranking_window::rank_columns;
using ranking_window::kRankList;
namespace texts = ranking_texts;

namespace {

// Where a batch goes: the ad group, and the campaign's name as the history keeps it.
struct BatchTarget {
    Text campaign;
    std::string campaignId;
    Text adGroupId;
};

// One keyword's bid as the batch sends it.
struct OutgoingBid {
    Text keywordId;
    Text keyword;
    std::optional<long long> oldFen;
    long long newFen = 0;
};

// How the sending went, keyword by keyword.
struct SendOutcome {
    std::vector<OutgoingBid> taken;  // in a request the back office took
    std::vector<OutgoingBid> failed; // in a request that failed
    std::vector<OutgoingBid> unsent; // not sent: the run was asked to finish first
    bool notSignedIn = false;        // refused for want of a session; nothing further was sent
    bool closed = false;             // the window closed or the program is ending
};

// Records the keywords of a request the back office took, one bid change each.
void RecordTaken(AppContext& ctx, const Text& source, std::int64_t batch, const BatchTarget& target,
                 std::span<const OutgoingBid> bids) {
    for (const OutgoingBid& bid : bids) {
        BidChange change;
        change.source = source;
        change.batch = batch;
        change.campaign = target.campaign;
        change.campaignId = target.campaignId;
        change.adGroupId = target.adGroupId;
        change.keywordId = bid.keywordId;
        change.keyword = bid.keyword;
        change.oldBidFen = bid.oldFen;
        change.newBidFen = bid.newFen;
        RecordBidChange(ctx, std::move(change));
    }
}

// Sends the bids in requests of at most kMaxKeywordsPerBidUpdate, the pause of the analysis run
// between two requests, and records each taken keyword under one new batch number. The keyword
// progress bar counts the keywords sent.
SendOutcome SendBids(AppContext& ctx, const RunHandle& run, const BatchTarget& target,
                     std::span<const OutgoingBid> bids, std::string_view sourceUtf8) {
    SendOutcome outcome;
    const Text source = Gbk(sourceUtf8);
    const std::int64_t batch = NextBidBatch(ctx);
    ctx.ui.SetProgressMaximum(main_window::kKeywordLoadProgress, static_cast<int>(bids.size()));
    ctx.ui.SetProgressPosition(main_window::kKeywordLoadProgress, 0);
    std::size_t next = 0;
    while (next < bids.size()) {
        if (next > 0) {
            // "停止查询" during the pause lets it run out and sends nothing more; a closed window
            // wakes it.
            run.Pause(kAnalysisPauseMicroseconds);
            if (run.ShouldStop())
                break;
        }
        const std::size_t count = std::min(kMaxKeywordsPerBidUpdate, bids.size() - next);
        const std::span<const OutgoingBid> chunk = bids.subspan(next, count);
        BidUpdates request{{}, ctx.state.platform.loginToken, target.campaignId, target.adGroupId};
        for (const OutgoingBid& bid : chunk)
            request.bids.push_back({bid.keywordId, bid.newFen});
        const auto sent = SendBidUpdates(ctx.hosts, request);
        next += count;
        if (sent.Ok()) {
            RecordTaken(ctx, source, batch, target, chunk);
            outcome.taken.insert(outcome.taken.end(), chunk.begin(), chunk.end());
        } else if (sent.Failure() == CallFailure::NotSignedIn) {
            outcome.notSignedIn = true;
            outcome.failed.insert(outcome.failed.end(), chunk.begin(), chunk.end());
            break;
        } else {
            outcome.failed.insert(outcome.failed.end(), chunk.begin(), chunk.end());
        }
        ctx.ui.SetProgressPosition(main_window::kKeywordLoadProgress, static_cast<int>(next));
        if (run.ShouldStop())
            break;
    }
    outcome.closed = run.StopAsked();
    outcome.unsent.assign(bids.begin() + static_cast<std::ptrdiff_t>(next), bids.end());
    return outcome;
}

// "连衣裙、半身裙 等 3 个".
Text NamedKeywords(std::span<const OutgoingBid> bids) {
    Text names;
    const std::size_t named = std::min(bids.size(), texts::kMostNamedKeywords);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0)
            names += Gbk(texts::kNameSeparator);
        names += bids[i].keyword;
    }
    if (bids.size() > named)
        names += Gbk(texts::kMoreNamesHead) + std::to_string(bids.size() - named) +
                 Gbk(texts::kMoreNamesTail);
    return names;
}

// The closing line of keywords of one kind, with its head; nothing when there are none.
Text NamesLine(std::string_view head, std::span<const OutgoingBid> bids) {
    if (bids.empty())
        return {};
    return Gbk(texts::kNewLine) + Gbk(head) + NamedKeywords(bids) + Gbk(texts::kLineEnd);
}

// The end of a batch or an undo: the list's bids loaded again, and the one closing message. A
// keyword counts as updated when the reloaded list shows the bid sent (or, when the reload fails,
// when its request was taken); a failure part-way never counts the untouched keywords.
void FinishBatch(AppContext& ctx, RunHandle& run, const BatchTarget& target,
                 const SendOutcome& outcome, std::string_view updatedHead,
                 std::string_view updatedTail, std::string_view caption, const Text& extra) {
    const auto reloaded = ReloadListedBids(ctx, target.campaignId, target.adGroupId);
    if (run.StopAsked())
        return;
    std::vector<OutgoingBid> updated;
    std::vector<OutgoingBid> notUpdated = outcome.failed;
    for (const OutgoingBid& bid : outcome.taken) {
        bool shows = true;
        if (reloaded.Ok()) {
            const auto found = reloaded.Value().find(bid.keywordId);
            shows = found != reloaded.Value().end() && found->second == bid.newFen;
        }
        (shows ? updated : notUpdated).push_back(bid);
    }
    Text message = Gbk(updatedHead) + std::to_string(updated.size()) + Gbk(updatedTail);
    message += NamesLine(texts::kNotUpdated, notUpdated);
    message += NamesLine(texts::kNotSent, outcome.unsent);
    message += extra;
    if (!reloaded.Ok())
        message += Gbk(texts::kNewLine) + Gbk(texts::kNotReloaded);
    run.End();
    ctx.ui.ShowMessage(message, Gbk(caption), MessageButtons::Ok, MessageIcon::Information,
                       WindowId::Analysis);
}

// Sends the bids and ends as FinishBatch does; not signed in, the sign-in line alone.
void SendAndFinish(AppContext& ctx, RunHandle& run, const BatchTarget& target,
                   std::span<const OutgoingBid> bids, std::string_view source,
                   std::string_view updatedHead, std::string_view updatedTail,
                   std::string_view caption, const Text& extra = {}) {
    const SendOutcome outcome = SendBids(ctx, run, target, bids, source);
    if (outcome.closed)
        return; // the window it was asked in is closed, or the program is ending
    if (outcome.notSignedIn) {
        run.End();
        TellSignIn(ctx);
        return;
    }
    FinishBatch(ctx, run, target, outcome, updatedHead, updatedTail, caption, extra);
}

// The selected rows as the rule reads them.
std::vector<BidRuleRow> SelectedRuleRows(Ui& ui) {
    std::vector<BidRuleRow> rows;
    for (const int row : ui.ListSelectedRows(kRankList)) {
        const auto cell = [&](int column) { return ui.ListCellText(kRankList, row, column); };
        rows.push_back({cell(rank_columns::kKeyword), cell(rank_columns::kKeywordId),
                        ParseBidFen(cell(rank_columns::kBid)), cell(rank_columns::kGrade)});
    }
    return rows;
}

} // namespace

void RunBatchBid(AppContext& ctx) {
    RunHandle run = StartRun(ctx, RunKind::BatchBid);
    if (!run)
        return;
    // Each line below ends the run first, so that nothing is refused while it shows.
    const auto tell = [&](std::string_view line) {
        run.End();
        TellUser(ctx, line);
    };
    const std::vector<BidRuleRow> rows = SelectedRuleRows(ctx.ui);
    if (rows.empty())
        return tell(texts::kPickBatchRows);
    if (std::ranges::all_of(rows, [](const BidRuleRow& row) { return row.keywordId.empty(); }))
        return tell(texts::kRowWithoutKeywordId);
    const auto adGroup = ChooseAdGroup(ctx);
    if (!adGroup)
        return;
    // Told before the dialog opens, as "更新出价" tells it before asking for a bid.
    std::optional<CallFailure> failure = CheckToken(ctx.state.platform.loginToken);
    if (!failure)
        failure = CheckIds({adGroup->campaign.campaignId, adGroup->adGroupId});
    for (const BidRuleRow& row : rows)
        if (!failure && !row.keywordId.empty())
            failure = CheckIds({row.keywordId});
    if (failure) {
        run.End();
        TellBackOfficeFailure(ctx, *failure);
        return;
    }

    const std::optional<BidRule> rule =
        ctx.ui.AskBatchBid(WindowId::Analysis, rows, ctx.state.analysis.batchBidRule);
    if (!rule || run.ShouldStop())
        return; // cancelled, or the window was closed meanwhile
    ctx.state.analysis.batchBidRule = *rule;
    std::vector<OutgoingBid> bids;
    for (const BidPreviewRow& row : PreviewBids(*rule, rows).rows)
        if (row.Changes())
            bids.push_back({row.keywordId, row.keyword, row.currentFen, *row.newFen});
    if (bids.empty())
        return;
    const BatchTarget target{adGroup->campaign.name, adGroup->campaign.campaignId,
                             adGroup->adGroupId};
    SendAndFinish(ctx, run, target, bids, ranking_window::kBatchBidMenu.caption,
                  texts::kUpdatedHead, texts::kUpdatedTail, texts::kBatchBidCaption);
}

void UndoBatchBid(AppContext& ctx) {
    RunHandle run = StartRun(ctx, RunKind::BidUndo);
    if (!run)
        return;
    const std::vector<BidChange> batch = LatestBidBatch(ctx);
    if (batch.empty() || batch.front().source != Gbk(ranking_window::kBatchBidMenu.caption)) {
        run.End();
        TellUser(ctx, texts::kNothingToUndo);
        return;
    }
    const BidChange& first = batch.front();
    const BatchTarget target{first.campaign, first.campaignId, first.adGroupId};
    if (const auto failure = CheckToken(ctx.state.platform.loginToken)) {
        run.End();
        TellBackOfficeFailure(ctx, *failure);
        return;
    }
    // The bids the back office holds now, shown in the list as they come.
    const auto current = ReloadListedBids(ctx, target.campaignId, target.adGroupId);
    if (run.ShouldStop())
        return;
    if (!current.Ok()) {
        run.End();
        TellBackOfficeFailure(ctx, current.Failure());
        return;
    }
    const std::map<Text, long long>& currentFen = current.Value();
    const UndoPlan plan = PlanBidUndo(batch, currentFen);

    std::map<Text, Text> keywordOf;
    for (const BidChange& change : batch)
        keywordOf.emplace(change.keywordId, change.keyword);
    std::vector<OutgoingBid> bids;
    for (const KeywordBid& restore : plan.restore) {
        const auto now = currentFen.find(restore.keywordId);
        bids.push_back(
            {restore.keywordId, keywordOf[restore.keywordId],
             now == currentFen.end() ? std::nullopt : std::optional<long long>(now->second),
             restore.bidFen});
    }
    std::vector<OutgoingBid> changedSince;
    for (const Text& keyword : plan.changedSince)
        changedSince.push_back({{}, keyword, std::nullopt, 0});
    const Text leftAlone = NamesLine(texts::kChangedSince, changedSince);
    if (bids.empty()) {
        run.End();
        ctx.ui.ShowMessage(Gbk(texts::kNothingToRestore) + leftAlone, Gbk(texts::kUndoCaption),
                           MessageButtons::Ok, MessageIcon::Information, WindowId::Analysis);
        return;
    }
    const MessageAnswer answer = ctx.ui.ShowMessage(
        Gbk(texts::kUndoQuestionHead) + std::to_string(bids.size()) +
            Gbk(texts::kUndoQuestionTail) + leftAlone,
        Gbk(texts::kUndoCaption), MessageButtons::YesNo, MessageIcon::Question, WindowId::Analysis);
    if (answer != MessageAnswer::Yes || run.ShouldStop())
        return;
    SendAndFinish(ctx, run, target, bids, ranking_window::kUndoBatchBidMenu.caption,
                  texts::kRestoredHead, texts::kRestoredTail, texts::kUndoCaption, leftAlone);
}

} // namespace dalmiro
