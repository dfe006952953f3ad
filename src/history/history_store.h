#pragma once
// The keyword history: every ranking and metrics row a run finished, with its date and time, kept
// in one SQLite file (WAL journal, synchronous=NORMAL, so a row is safe once recorded even when
// the program dies in the middle of a run). The schema's version is the file's user_version;
// an empty file is brought up to the current version when opened.
//
// Texts come and go as GBK (`Text`) and are stored as UTF-8, so the file reads well in any
// SQLite tool. Nothing here throws or shows a message: every operation answers a fault, and the
// program decides what to tell.
#include "history/sqlite_db.h"
#include "util/text.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// The two lists whose rows are recorded, each in a table of its own.
enum class HistoryList { Ranking, Metrics };

// The figures recorded for a list, in order: the names of their columns in its table.
std::span<const std::string_view> HistoryFigureNames(HistoryList list);

struct HistoryRow {
    std::string recordedAt; // local time, "2024-05-20 09:30:00"
    Text source;   // GBK: the command that wrote the row ("开始查询", "重查排名", ...)
    Text campaign; // GBK; empty where the list has none
    Text item;     // GBK; empty where the list has none
    Text keyword;  // GBK
    // GBK, in HistoryFigureNames order, as the list showed them; missing ones are empty.
    std::vector<Text> figures;

    friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

enum class HistoryFault {
    None,
    Unusable, // the file or its folder cannot be opened, created or written
    Damaged,  // the file is not a database or is corrupt
    Locked,   // another program holds the file
    Newer,    // a newer version of the program made the file
};

inline constexpr int kHistorySchemaVersion = 1;

class HistoryStore {
  public:
    // Opens the file, creating it and its folder on first use, and brings its schema up to date.
    explicit HistoryStore(const std::string& path);

    // The fault met when opening; a store with a fault records and reads nothing.
    HistoryFault Fault() const { return fault_; }
    // SQLite's words for the last fault, for the log.
    const std::string& FaultDetail() const { return detail_; }

    // Adds one row (its own transaction).
    HistoryFault Record(HistoryList list, const HistoryRow& row);
    // Every row of the keyword, oldest first (rows of the same second in the order recorded).
    std::vector<HistoryRow> RowsOf(HistoryList list, const Text& keyword,
                                   HistoryFault* fault = nullptr);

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

} // namespace dalmiro
