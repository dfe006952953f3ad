#pragma once
// A keyword history that sums the calling thread's CPU time spent recording rows into the real
// store it wraps: what recording costs a run, measured where it happens, which a comparison of
// whole runs with history on and off cannot resolve once the runs' own noise is larger.
#include "app/history_log.h"
#include "app/history_records.h"
#include "bench_files.h"
#include "history/history_store.h"
#include "run_bench_support.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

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
    std::optional<HistoryRow> LastRowOf(HistoryList list, const Text& keyword, const Text& item,
                                        HistoryFault* fault) override {
        return store_->LastRowOf(list, keyword, item, fault);
    }
    HistoryFault RecordBidChange(const BidChange& change) override {
        return store_->RecordBidChange(change);
    }
    std::int64_t NextBidBatch(HistoryFault* fault) override { return store_->NextBidBatch(fault); }
    std::vector<BidChange> LatestBidBatch(HistoryFault* fault) override {
        return store_->LatestBidBatch(fault);
    }
    std::vector<BidChange> BidChangesOf(const Text& keyword, HistoryFault* fault) override {
        return store_->BidChangesOf(keyword, fault);
    }

  private:
    std::unique_ptr<HistoryStorage> store_;
    double& recordSeconds_;
};

// The history a benchmark's runs record into: a file in a temporary folder of its own (removed
// at the end), opened once and kept open as the program keeps it, and turned on and off between
// runs by swapping the program's log with one parked here. The CPU time spent in the store is
// summed into RecordSeconds().
class BenchHistory {
  public:
    BenchHistory(HistoryLog& programLog, std::string_view name)
        : programLog_(programLog), folder_(std::filesystem::temp_directory_path() /
                                           (std::string(name) + "-" + std::to_string(getpid()))),
          file_((folder_ / "history.sqlite3").string()) {
        std::filesystem::remove_all(folder_);
        parked_.UseFile(file_, [this](const std::string& path) {
            return std::make_unique<TimedHistory>(OpenHistoryStore(path), recordSeconds_);
        });
    }
    ~BenchHistory() {
        Close();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    BenchHistory(const BenchHistory&) = delete;
    BenchHistory& operator=(const BenchHistory&) = delete;

    // Rows are recorded from now on (true) or not.
    void Use(bool on) {
        if (on != on_) {
            std::swap(programLog_, parked_);
            on_ = on;
        }
    }
    double& RecordSeconds() { return recordSeconds_; }
    // Turns recording off and closes the store, which copies the write-ahead log back into the
    // file. Answers the CPU time closing took: recording's too.
    double Close() {
        Use(false);
        const double start = ThreadCpuSeconds();
        parked_.UseFile({}, {});
        return ThreadCpuSeconds() - start;
    }
    // The file's size in bytes (once closed, every row is in it).
    double FileBytes() const { return static_cast<double>(bench::FileBytes(file_)); }
    const std::string& File() const { return file_; }

  private:
    HistoryLog& programLog_;
    std::filesystem::path folder_;
    std::string file_;
    HistoryLog parked_;
    double recordSeconds_ = 0;
    bool on_ = false;
};

} // namespace dalmiro::bench
