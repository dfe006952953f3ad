#pragma once
// The program's keyword history: the store in the file named at start-up, opened on first use.
// The first fault it meets (a damaged, locked or unusable file) turns history off for the rest
// of the session and is answered once, so the command that met it tells the merchant once; the
// lists on screen never depend on it.
#include "app/history_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dalmiro {

class HistoryLog {
  public:
    // The file rows go to, and how it is opened (on first use); an empty path (the default)
    // keeps history off.
    void UseFile(std::string path, HistoryOpener open);
    const std::string& File() const { return path_; }
    // Whether rows are recorded: a file is named and no fault was met.
    bool Enabled() const { return !path_.empty() && !failed_; }

    // Records the row; the fault when this call met the first one.
    std::optional<HistoryFault> Record(HistoryList list, const HistoryRow& row);
    // The keyword's rows into `rows`, oldest first; the fault when this call met the first one.
    std::optional<HistoryFault> Rows(HistoryList list, const Text& keyword,
                                     std::vector<HistoryRow>& rows);
    // The keyword's last row recorded for the item into `row` (nothing when there is none); the
    // fault when this call met the first one.
    std::optional<HistoryFault> LastRow(HistoryList list, const Text& keyword, const Text& item,
                                        std::optional<HistoryRow>& row);

    // Records the bid change; the fault when this call met the first one.
    std::optional<HistoryFault> RecordBidChange(const BidChange& change);
    // A new batch number into `batch`: larger than every one recorded, and never 0 nor one this
    // log handed out before, even with history off; the fault when this call met the first one.
    std::optional<HistoryFault> NextBidBatch(std::int64_t& batch);
    // The changes of the latest recorded batch into `changes`, in the order recorded (empty when
    // there is none or history is off); the fault when this call met the first one.
    std::optional<HistoryFault> LatestBidBatch(std::vector<BidChange>& changes);
    // The keyword's bid changes into `changes`, oldest first; the fault when this call met the
    // first one.
    std::optional<HistoryFault> BidChanges(const Text& keyword, std::vector<BidChange>& changes);

  private:
    // The open store, opening it first; nullptr when history is off (a fault goes to `fault`).
    HistoryStorage* Store(std::optional<HistoryFault>& fault);
    std::optional<HistoryFault> Failed(HistoryFault fault);
    // Reads through the open store into `result` (left empty when history is off or the read
    // met a fault); `read` is called with the store and where it answers its fault.
    template <typename Result, typename Read>
    std::optional<HistoryFault> ReadStore(Result& result, Read read);

    std::string path_;
    HistoryOpener open_;
    std::unique_ptr<HistoryStorage> store_;
    bool failed_ = false;
    std::int64_t lastBatch_ = 0; // the largest batch number handed out
};

} // namespace dalmiro
