#pragma once
// The keyword history: every ranking and metrics row a run finished, and every change of a
// keyword's bid the program made, with its date and time, kept in one SQLite file. Each row is one
// INSERT in autocommit mode into a database in write-ahead-log mode (WAL, synchronous=NORMAL): once
// Record returns, the row is in the file, even if the program is killed the next moment (only a
// power cut may lose the last rows). Several programs may record into the same file at once: a
// statement waits for a lock another connection holds, and a row that still cannot be written is a
// fault. The schema's version is the file's user_version; a file is brought up to the current
// version when opened.
//
// Texts come and go as GBK (`Text`) and are stored as UTF-8, so the file reads well in any
// SQLite tool. Nothing here throws or shows a message: every operation answers a fault, and the
// program decides what to tell.
#include "app/history_records.h"
#include "history/sqlite_db.h"
#include "util/text.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// The figures recorded for a list, in order: the names of their columns in its table.
std::span<const std::string_view> HistoryFigureNames(HistoryList list);

inline constexpr int kHistorySchemaVersion = 4;
// How long a statement waits for a lock another program holds on the file before the store
// gives up. Another instance of the program holds it for the moment of one insert; a lock held
// this long is a program that keeps the file, and the row then meets a Locked fault.
inline constexpr int kHistoryBusyMilliseconds = 1000;

class HistoryStore final : public HistoryStorage {
  public:
    // Opens the file, creating it and its folder on first use, and brings its schema up to date.
    // The folders it makes and its files are readable by the merchant alone (0700 and 0600):
    // they tell keywords, campaigns and bids. A folder that exists keeps its modes.
    explicit HistoryStore(const std::string& path);

    // The fault met when opening; a store with a fault records and reads nothing.
    HistoryFault Fault() const override { return fault_; }
    // SQLite's words for the last fault, for the log.
    const std::string& FaultDetail() const override { return detail_; }

    // Adds one row: one INSERT, committed when it returns without a fault.
    HistoryFault Record(HistoryList list, const HistoryRow& row) override;
    // Every row of the keyword, oldest first (rows of the same second in the order recorded).
    std::vector<HistoryRow> RowsOf(HistoryList list, const Text& keyword,
                                   HistoryFault* fault = nullptr) override;
    // The keyword's last row recorded for the item: one row read through the keyword's index,
    // however long its history.
    std::optional<HistoryRow> LastRowOf(HistoryList list, const Text& keyword, const Text& item,
                                        HistoryFault* fault = nullptr) override;

    // Adds one bid change: one INSERT, committed when it returns without a fault.
    HistoryFault RecordBidChange(const BidChange& change) override;
    // One more than the largest batch recorded in the file or handed out by this store.
    std::int64_t NextBidBatch(HistoryFault* fault = nullptr) override;
    std::vector<BidChange> LatestBidBatch(HistoryFault* fault = nullptr) override;
    std::vector<BidChange> BidChangesOf(const Text& keyword,
                                        HistoryFault* fault = nullptr) override;

  private:
    HistoryFault Fail(int code);
    HistoryFault Open(const std::string& path);
    HistoryFault Upgrade();
    SqliteStatement& Insert(HistoryList list);
    SqliteStatement& Select(HistoryList list);
    SqliteStatement& SelectLast(HistoryList list);
    // The row the statement stands on (its columns those of SelectSql).
    static HistoryRow ReadRow(SqliteStatement& select, HistoryList list);
    // The bid changes the statement's rows give, with the store's fault (also in `fault`).
    std::vector<BidChange> ReadBidChanges(SqliteStatement& select, HistoryFault* fault);

    std::unique_ptr<SqliteDatabase> db_;
    // The UTF-8 texts of the row being inserted.
    std::vector<std::string> utf8_;
    SqliteStatement insertRanking_;
    SqliteStatement insertMetrics_;
    SqliteStatement selectRanking_;
    SqliteStatement selectMetrics_;
    SqliteStatement lastRanking_;
    SqliteStatement lastMetrics_;
    SqliteStatement insertBidChange_;
    SqliteStatement selectBidChanges_;
    SqliteStatement selectLatestBatch_;
    SqliteStatement selectLargestBatch_;
    // The largest batch number handed out so far (0: none yet).
    std::int64_t lastBatch_ = 0;
    HistoryFault fault_ = HistoryFault::None;
    std::string detail_;
};

// The opener the program hands to its history log: the store in the file at `path`.
std::unique_ptr<HistoryStorage> OpenHistoryStore(const std::string& path);

} // namespace dalmiro
