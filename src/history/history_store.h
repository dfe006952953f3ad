#pragma once
// The keyword history: every ranking and metrics row a run finished, with its date and time, kept
// in one SQLite file (WAL journal, synchronous=NORMAL, so a row is safe once recorded even when
// the program dies in the middle of a run). The schema's version is the file's user_version;
// an empty file is brought up to the current version when opened.
//
// Texts come and go as GBK (`Text`) and are stored as UTF-8, so the file reads well in any
// SQLite tool. Nothing here throws or shows a message: every operation answers a fault, and the
// program decides what to tell.
#include "app/history_records.h"
#include "history/sqlite_db.h"
#include "util/text.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// The figures recorded for a list, in order: the names of their columns in its table.
std::span<const std::string_view> HistoryFigureNames(HistoryList list);

inline constexpr int kHistorySchemaVersion = 1;

class HistoryStore final : public HistoryStorage {
  public:
    // Opens the file, creating it and its folder on first use, and brings its schema up to date.
    explicit HistoryStore(const std::string& path);

    // The fault met when opening; a store with a fault records and reads nothing.
    HistoryFault Fault() const override { return fault_; }
    // SQLite's words for the last fault, for the log.
    const std::string& FaultDetail() const override { return detail_; }

    // Adds one row (its own transaction).
    HistoryFault Record(HistoryList list, const HistoryRow& row) override;
    // Every row of the keyword, oldest first (rows of the same second in the order recorded).
    std::vector<HistoryRow> RowsOf(HistoryList list, const Text& keyword,
                                   HistoryFault* fault = nullptr) override;

  private:
    HistoryFault Fail(int code);
    HistoryFault Open(const std::string& path);
    HistoryFault Upgrade();
    SqliteStatement& Insert(HistoryList list);
    SqliteStatement& Select(HistoryList list);

    std::unique_ptr<SqliteDatabase> db_;
    SqliteStatement insertRanking_;
    SqliteStatement insertMetrics_;
    SqliteStatement selectRanking_;
    SqliteStatement selectMetrics_;
    HistoryFault fault_ = HistoryFault::None;
    std::string detail_;
};

// The opener the program hands to its history log: the store in the file at `path`.
std::unique_ptr<HistoryStorage> OpenHistoryStore(const std::string& path);

} // namespace dalmiro
