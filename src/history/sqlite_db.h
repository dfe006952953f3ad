#pragma once
// A small owner of an SQLite connection and its prepared statements. Nothing here throws: every
// step answers SQLite's result code, and the connection keeps the last error's text.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dalmiro {

class SqliteStatement;

class SqliteDatabase {
  public:
    // Opens (creating it when missing) the database file; on failure Ok() is false and Code()
    // says why. The connection waits up to `busyMilliseconds` for a lock another connection
    // holds before a statement gives SQLITE_BUSY.
    SqliteDatabase(const std::string& path, int busyMilliseconds);

    bool Ok() const { return db_ != nullptr && openCode_ == SQLITE_OK; }
    int Code() const { return openCode_; }
    // The connection's last error, in SQLite's words.
    std::string LastError() const;

    // Runs statements that return no rows; SQLITE_OK or the first error's code.
    int Execute(std::string_view sql);
    // The first column of the first row of a query (for PRAGMAs); none on an error or no row.
    std::optional<std::int64_t> QueryInteger(std::string_view sql, int* code = nullptr);

    sqlite3* Handle() const { return db_.get(); }

  private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
    int openCode_ = SQLITE_OK;
};

// One prepared statement of a connection, reset and rebound for each use.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    SqliteStatement(SqliteDatabase& db, std::string_view sql);

    bool Ok() const { return statement_ != nullptr; }
    int Code() const { return prepareCode_; }

    // Parameters are 1-based; the text is copied.
    void BindText(int index, std::string_view text);
    // The same without the copy: the text must stay as it is until Reset().
    void BindKeptText(int index, std::string_view text);
    void BindInteger(int index, std::int64_t value);
    void BindNull(int index);
    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Puts the statement back to its start and clears its parameters.
    void Reset();

    std::string ColumnText(int column) const;
    std::int64_t ColumnInteger(int column) const;
    bool ColumnIsNull(int column) const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
    int prepareCode_ = SQLITE_MISUSE;
};

} // namespace dalmiro
