#pragma once
// Which bids an undo of the latest batch puts back: pure, from the batch's recorded changes and
// the bids the back office holds now.
#include "app/history_records.h"
#include "client/bid_update.h"
#include "util/text.h"

#include <map>
#include <span>
#include <vector>

namespace dalmiro {

struct UndoPlan {
    // Keyword id and the bid it had before the batch, for the keywords still at the bid the batch
    // set, in the order the batch changed them.
    std::vector<KeywordBid> restore;
    // GBK keywords left alone: their bid is no longer the one the batch set (or they are gone
    // from the ad group), or the bid before the batch is not known or not one the platform takes.
    std::vector<Text> changedSince;

    friend bool operator==(const UndoPlan&, const UndoPlan&) = default;
};

// `batch`: the changes of the latest batch (LatestBidBatch); `currentFenByKeywordId`: the bids
// the back office holds now, by keyword id (from a fresh keyword-list load). A keyword changed
// more than once in the batch goes back to its bid before the first change, if it still holds the
// bid of the last one. A keyword whose bid the batch left as it was needs nothing and is named
// nowhere.
UndoPlan PlanBidUndo(std::span<const BidChange> batch,
                     const std::map<Text, long long>& currentFenByKeywordId);

} // namespace dalmiro
