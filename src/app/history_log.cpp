#include "app/history_log.h"

#include <cstdio>

namespace dalmiro {

void HistoryLog::UseFile(std::string path, HistoryOpener open) {
    store_.reset();
    failed_ = false;
    path_ = open ? std::move(path) : std::string();
    open_ = std::move(open);
}

std::optional<HistoryFault> HistoryLog::Failed(HistoryFault fault) {
    // The merchant is told in one line; the detail goes to the log for whoever looks into it.
    std::fprintf(stderr, "dalmiro: history off (%s): %s\n", path_.c_str(),
                 store_ ? store_->FaultDetail().c_str() : "");
    failed_ = true;
    store_.reset();
    return fault;
}

HistoryStorage* HistoryLog::Store(std::optional<HistoryFault>& fault) {
    if (!Enabled())
        return nullptr;
    if (!store_) {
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

std::optional<HistoryFault> HistoryLog::Rows(HistoryList list, const Text& keyword,
                                             std::vector<HistoryRow>& rows) {
    rows.clear();
    std::optional<HistoryFault> fault;
    if (HistoryStorage* store = Store(fault)) {
        HistoryFault met = HistoryFault::None;
        rows = store->RowsOf(list, keyword, &met);
        if (met != HistoryFault::None)
            fault = Failed(met);
    }
    return fault;
}

std::optional<HistoryFault> HistoryLog::LastRow(HistoryList list, const Text& keyword,
                                                const Text& item, std::optional<HistoryRow>& row) {
    row.reset();
    std::optional<HistoryFault> fault;
    if (HistoryStorage* store = Store(fault)) {
        HistoryFault met = HistoryFault::None;
        row = store->LastRowOf(list, keyword, item, &met);
        if (met != HistoryFault::None) {
            fault = Failed(met);
            row.reset();
        }
    }
    return fault;
}

} // namespace dalmiro
