#pragma once
// "批量出价" and "撤销批量出价": new bids for many keywords of the ad group at once, by one rule
// shown before it is applied, and the way back.
#include "app/context.h"

namespace dalmiro {

// "批量出价": opens the batch-bid dialog (app/batch_bid_rule.h) on the selected ranking rows and,
// once a rule is confirmed, sends the rows whose bid changes, at most kMaxKeywordsPerBidUpdate
// (client/bid_update.h) a request, the requests kAnalysisPauseMicroseconds apart, moving the
// keyword progress bar of "直通车分析" keyword by keyword. Each keyword of a request the back
// office took is recorded in the history as a bid change, the whole batch under one batch number.
// At the end the ad group's bids are loaded again into the list, and one message says how many
// keywords were updated (a keyword counts when the reloaded list shows the bid sent, or, when the
// reload fails, when its request was taken) and names those that were not and those the run did
// not send.
//
// Without selected rows, without a keyword id among them, without a campaign or item chosen,
// without a page token, or with an id or token that must not go into a request, one line says so
// and nothing opens. Not signed in part-way: the sign-in line, and nothing further sent. The batch
// is a run (app/runs.h): a second start, or "撤销批量出价" while it goes, is refused in one line;
// "停止查询" ends it after the request in hand; closing the window ends it at once, and nothing
// more is shown.
void RunBatchBid(AppContext& ctx);

// "撤销批量出价": takes back the latest batch of "批量出价" recorded in the history (so it works
// after a restart). Nothing to take back (no batch, history off, or the latest batch is itself an
// undo): one line. Otherwise the batch's ad group's bids are loaded from the back office, each
// keyword whose bid is still the one the batch set is to get its old bid back, and one question
// asks before anything is sent ("恢复 N 个关键词在上次批量出价前的出价？", naming the keywords
// changed since, which are left alone). The bids go out as a batch's do, recorded as
// "撤销批量出价" under a new batch number, and one closing message names what was restored, what
// was not and what was left alone.
void UndoBatchBid(AppContext& ctx);

} // namespace dalmiro
