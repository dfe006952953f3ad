#include "ranking_window/batch_bid_undo.h"

#include "app/bid_range.h"

#include <optional>

namespace dalmiro {
namespace {

// A keyword's changes in the batch taken together: its bid before the first and after the last.
struct NetChange {
    Text keywordId;
    Text keyword;
    std::optional<long long> oldBidFen;
    long long newBidFen = 0;
};

std::vector<NetChange> NetChanges(std::span<const BidChange> batch) {
    std::vector<NetChange> net;
    std::map<Text, std::size_t> at; // keyword id → its place in `net`
    for (const BidChange& change : batch) {
        const auto [found, added] = at.try_emplace(change.keywordId, net.size());
        if (added)
            net.push_back({change.keywordId, change.keyword, change.oldBidFen, change.newBidFen});
        else
            net[found->second].newBidFen = change.newBidFen;
    }
    return net;
}

} // namespace

UndoPlan PlanBidUndo(std::span<const BidChange> batch,
                     const std::map<Text, long long>& currentFenByKeywordId) {
    UndoPlan plan;
    for (const NetChange& change : NetChanges(batch)) {
        if (change.oldBidFen == change.newBidFen)
            continue;
        const auto current = currentFenByKeywordId.find(change.keywordId);
        const bool stillAsSet =
            current != currentFenByKeywordId.end() && current->second == change.newBidFen;
        // A bid the platform would not take is never sent, not even to put it back.
        const bool restorable = change.oldBidFen && IsBidInRange(*change.oldBidFen);
        if (stillAsSet && restorable)
            plan.restore.push_back({change.keywordId, *change.oldBidFen});
        else
            plan.changedSince.push_back(change.keyword);
    }
    return plan;
}

} // namespace dalmiro
