#pragma once
// The keyword history: every ranking and metrics row a run finished, with its date and time, kept
// in one SQLite file (WAL journal, synchronous=NORMAL). The schema's version is the file's
// user_version; an empty file is brought up to the current version when opened.
//
// A row is first appended to a journal file of this store beside the database
// (history/history_journal.h), which makes it safe once recorded even when the program dies in
// the middle of a run, at the cost of a copy into the file's mapping. The journal is folded into
// the database in one transaction when it is full, before the rows are read, and when the store
// closes; a journal left behind by a program that died is folded when the next store opens. The
// database notes each journal it has taken in, so a program that dies between taking a journal
// in and deleting it never records its rows twice.
//
// Texts come and go as GBK (`Text`) and are stored as UTF-8, so the file reads well in any
// SQLite tool. Nothing here throws or shows a message: every operation answers a fault, and the
// program decides what to tell.
#include "app/history_records.h"
#include "history/journal_file.h"
#include "history/sqlite_db.h"
#include "util/text.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// The figures recorded for a list, in order: the names of their columns in its table.
std::span<const std::string_view> HistoryFigureNames(HistoryList list);

inline constexpr int kHistorySchemaVersion = 2;
// The size of a journal file; it is folded into the database once full (about 750 ranking rows).
inline constexpr std::size_t kJournalBytes = 128 * 1024;

class HistoryStore final : public HistoryStorage {
  public:
    // Opens the file, creating it and its folder on first use, and brings its schema up to date.
    explicit HistoryStore(const std::string& path);
    // Folds the journal into the database, unless the store met a fault.
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The fault met when opening, or since (the journal could not be written or folded); a store
    // with a fault records and reads nothing, and its journal stays for the next store to fold.
    HistoryFault Fault() const override { return fault_; }
    // SQLite's words for the last fault, for the log.
    const std::string& FaultDetail() const override { return detail_; }

    // Adds one row to the journal (folding it first when it is full).
    HistoryFault Record(HistoryList list, const HistoryRow& row) override;
    // Every row of the keyword, oldest first (rows of the same second in the order recorded),
    // after folding the journal.
    std::vector<HistoryRow> RowsOf(HistoryList list, const Text& keyword,
                                   HistoryFault* fault = nullptr) override;

  private:
    HistoryFault Fail(int code);
    HistoryFault Open(const std::string& path);
    HistoryFault Upgrade();
    SqliteStatement& Insert(HistoryList list);
    SqliteStatement& Select(HistoryList list);
    // Takes in the journals that programs no longer running left beside the database.
    HistoryFault FoldLeftJournals();
    // Takes the rows of this store's journal into the database and deletes the journal.
    HistoryFault Fold();
    // Takes the journal's rows into the database in one transaction, with the journal's name
    // (nothing when the name is there already), then deletes the journal.
    HistoryFault FoldFile(JournalFile& journal);
    int InsertRow(HistoryList list, const HistoryRow& row);
    // SQLITE_ROW when the database has taken in the journal at `path`, SQLITE_DONE when not.
    int FindJournal(const std::string& path);
    // Appends the keyword's rows in the database to `rows`; SQLITE_OK or an error's code.
    int SelectRows(HistoryList list, const Text& keyword, std::vector<HistoryRow>& rows);
    // Runs `work` (SQLITE_OK or an error's code) in one write transaction, rolled back on an
    // error.
    HistoryFault Transaction(const std::function<int()>& work);
    // A fault met after opening: kept, so the store records nothing more.
    HistoryFault Stop(HistoryFault fault);

    std::unique_ptr<SqliteDatabase> db_;
    // Journal names start with the database's path and this.
    std::string journalPrefix_;
    JournalFile journal_;
    // The UTF-8 texts of the row being inserted.
    std::vector<std::string> utf8_;
    SqliteStatement insertRanking_;
    SqliteStatement insertMetrics_;
    SqliteStatement selectRanking_;
    SqliteStatement selectMetrics_;
    SqliteStatement findJournal_;
    SqliteStatement noteJournal_;
    HistoryFault fault_ = HistoryFault::None;
    std::string detail_;
};

// The opener the program hands to its history log: the store in the file at `path`.
std::unique_ptr<HistoryStorage> OpenHistoryStore(const std::string& path);

} // namespace dalmiro
