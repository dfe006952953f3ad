/*
 * Wraps a HistoryStorage that is opened on first use, so that the first fault turns history off
 * for the rest of the session. Every operation reaches the store through Store, which opens it
 * with the opener given to UseFile. A fault from opening or from any call goes through Failed,
 * which logs it, drops the store and sets failed_, so Enabled turns false and later calls return
 * no fault at all. Reads go through ReadStore, which empties the result on a fault. lastBatch_
 * keeps batch numbers growing even while the store is off.
 */
#include "app/history_log.h"

#include <algorithm>
#include <cstdio>

namespace dalmiro {

void HistoryLog::UseFile(std::string path, HistoryOpener open) {
    // Dropping the store and clearing failed_ lets a new file start fresh, even after a fault with
    // the previous one.
    store_.reset();
    failed_ = false;
    // Without an opener the path is cleared, so Enabled stays false and open_ is never called
    // empty.
    path_ = open ? std::move(path) : std::string();
    open_ = std::move(open);
}

std::optional<HistoryFault> HistoryLog::Failed(HistoryFault fault) {
    // The merchant is told in one line; the detail goes to the log for whoever looks into it.
    std::fprintf(stderr, "dalmiro: history off (%s): %s\n", path_.c_str(),
                 store_ ? store_->FaultDetail().c_str() : "");
    failed_ = true;
    // Releasing the store closes the file; Enabled is false from here on.
    store_.reset();
    return fault;
}

HistoryStorage* HistoryLog::Store(std::optional<HistoryFault>& fault) {
    // When disabled, `fault` is left unset, so callers answer nothing; only the first fault is
    // ever reported.
    if (!Enabled())
        return nullptr;
    if (!store_) {
        // The opener never returns null, so dereferencing store_ without a check is sound.
        store_ = open_(path_);
        if (store_->Fault() != HistoryFault::None) {
            fault = Failed(store_->Fault());
            return nullptr;
        }
    }
    return store_.get();
}

std::optional<HistoryFault> HistoryLog::Record(HistoryList list, const HistoryRow& row) {
    std::optional<HistoryFault> fault;
    if (HistoryStorage* store = Store(fault))
        if (const HistoryFault met = store->Record(list, row); met != HistoryFault::None)
            fault = Failed(met);
    return fault;
}

template <typename Result, typename Read>
std::optional<HistoryFault> HistoryLog::ReadStore(Result& result, Read read) {
    // Cleared first, so a disabled log or a failed open leaves the result empty.
    result = {};
    std::optional<HistoryFault> fault;
    if (HistoryStorage* store = Store(fault)) {
        HistoryFault met = HistoryFault::None;
        result = read(*store, &met);
        if (met != HistoryFault::None) {
            // A read that met a fault may have returned partial data, which is discarded.
            result = {};
            fault = Failed(met);
        }
    }
    return fault;
}

std::optional<HistoryFault> HistoryLog::LastRow(HistoryList list, const Text& keyword,
                                                const Text& item, std::optional<HistoryRow>& row) {
    return ReadStore(row, [&](HistoryStorage& store, HistoryFault* fault) {
        return store.LastRowOf(list, keyword, item, fault);
    });
}

std::optional<HistoryFault> HistoryLog::Rows(HistoryList list, const Text& keyword,
                                             std::vector<HistoryRow>& rows) {
    return ReadStore(rows, [&](HistoryStorage& store, HistoryFault* fault) {
        return store.RowsOf(list, keyword, fault);
    });
}

std::optional<HistoryFault> HistoryLog::RecordBidChange(const BidChange& change) {
    std::optional<HistoryFault> fault;
    if (HistoryStorage* store = Store(fault))
        if (const HistoryFault met = store->RecordBidChange(change); met != HistoryFault::None)
            fault = Failed(met);
    return fault;
}

std::optional<HistoryFault> HistoryLog::NextBidBatch(std::int64_t& batch) {
    // When the store is off or faulted, ReadStore leaves batch at 0.
    const auto fault = ReadStore(
        batch, [](HistoryStorage& store, HistoryFault* met) { return store.NextBidBatch(met); });
    // With history off the number only has to tell this session's batches apart.
    batch = std::max(batch, lastBatch_ + 1);
    lastBatch_ = batch;
    return fault;
}

std::optional<HistoryFault> HistoryLog::LatestBidBatch(std::vector<BidChange>& changes) {
    return ReadStore(changes, [](HistoryStorage& store, HistoryFault* fault) {
        return store.LatestBidBatch(fault);
    });
}

std::optional<HistoryFault> HistoryLog::BidChanges(const Text& keyword,
                                                   std::vector<BidChange>& changes) {
    return ReadStore(changes, [&](HistoryStorage& store, HistoryFault* fault) {
        return store.BidChangesOf(keyword, fault);
    });
}

} // namespace dalmiro
