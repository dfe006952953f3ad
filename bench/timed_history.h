#pragma once
// A keyword history that sums the calling thread's CPU time spent recording rows into the real
// store it wraps: what recording costs a run, measured where it happens, which a comparison of
// whole runs with history on and off cannot resolve once the runs' own noise is larger.
#include "app/history_records.h"
#include "run_bench_support.h"

#include <memory>

namespace dalmiro::bench {

class TimedHistory final : public HistoryStorage {
  public:
    TimedHistory(std::unique_ptr<HistoryStorage> store, double& recordSeconds)
        : store_(std::move(store)), recordSeconds_(recordSeconds) {}

    HistoryFault Fault() const override { return store_->Fault(); }
    const std::string& FaultDetail() const override { return store_->FaultDetail(); }
    HistoryFault Record(HistoryList list, const HistoryRow& row) override {
        const double start = ThreadCpuSeconds();
        const HistoryFault fault = store_->Record(list, row);
        recordSeconds_ += ThreadCpuSeconds() - start;
        return fault;
    }
    std::vector<HistoryRow> RowsOf(HistoryList list, const Text& keyword,
                                   HistoryFault* fault) override {
        return store_->RowsOf(list, keyword, fault);
    }

  private:
    std::unique_ptr<HistoryStorage> store_;
    double& recordSeconds_;
};

} // namespace dalmiro::bench
