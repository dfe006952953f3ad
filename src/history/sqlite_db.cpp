/*
 * Wraps the SQLite C API so that a failed open or prepare never reaches SQLite with a missing
 * handle: each call checks its handle and answers the stored open or prepare code instead.
 * SqliteDatabase holds the connection and the code its open gave. SqliteStatement is prepared
 * against an open connection, then bound, stepped and reset for each use. QueryInteger builds a
 * short-lived statement for queries that give one value.
 */
#include "history/sqlite_db.h"

namespace dalmiro {

SqliteDatabase::SqliteDatabase(const std::string& path, int busyMilliseconds) {
    sqlite3* db = nullptr;
    openCode_ =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A handle comes back even when the open failed; it holds the error and is closed with it.
    db_.reset(db);
    // Only a connection that opened gets the lock wait; a failed one keeps its handle just for the
    // error text.
    if (openCode_ == SQLITE_OK)
        sqlite3_busy_timeout(db, busyMilliseconds);
}

std::string SqliteDatabase::LastError() const {
    // With no handle there is no connection message, so the text comes from the open code alone.
    if (!db_)
        return sqlite3_errstr(openCode_);
    return sqlite3_errmsg(db_.get());
}

int SqliteDatabase::Execute(std::string_view sql) {
    // The open's own code is answered, so a statement that never ran never reports SQLITE_OK.
    if (!Ok())
        return openCode_ == SQLITE_OK ? SQLITE_MISUSE : openCode_;
    const std::string text(sql);
    return sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr);
}

std::optional<std::int64_t> SqliteDatabase::QueryInteger(std::string_view sql, int* code) {
    SqliteStatement statement(*this, sql);
    int result = statement.Code();
    std::optional<std::int64_t> value;
    if (statement.Ok()) {
        // Only the first row is read; the statement is finalized when it leaves scope.
        result = statement.Step();
        if (result == SQLITE_ROW) {
            value = statement.ColumnInteger(0);
            result = SQLITE_OK;
        }
    }
    // A query with no row ends in SQLITE_DONE, reported as SQLITE_OK with no value, so a caller
    // tells an empty result from an error by the code.
    if (code)
        *code = result == SQLITE_DONE ? SQLITE_OK : result;
    return value;
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) {
    if (!db.Ok()) {
        prepareCode_ = db.Code() == SQLITE_OK ? SQLITE_MISUSE : db.Code();
        return;
    }
    sqlite3_stmt* statement = nullptr;
    // PERSISTENT suits statements kept and reused; passing the size lets the view lack a closing
    // zero.
    prepareCode_ = sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    statement_.reset(statement);
    if (prepareCode_ == SQLITE_OK && !statement_)
        prepareCode_ = SQLITE_MISUSE; // the text held no statement
}

void SqliteStatement::BindText(int index, std::string_view text) {
    if (statement_)
        sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
}

// SQLITE_STATIC binds the caller's bytes without a copy; they are read at Step.
void SqliteStatement::BindKeptText(int index, std::string_view text) {
    // SQLite takes a null pointer for NULL; an empty text is bound as one of its own.
    if (statement_)
        sqlite3_bind_text(statement_.get(), index, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInteger(int index, std::int64_t value) {
    if (statement_)
        sqlite3_bind_int64(statement_.get(), index, value);
}

void SqliteStatement::BindNull(int index) {
    if (statement_)
        sqlite3_bind_null(statement_.get(), index);
}

int SqliteStatement::Step() {
    // A statement that failed to prepare answers its prepare code at every step, so a step loop
    // sees the failure rather than SQLITE_DONE.
    return statement_ ? sqlite3_step(statement_.get()) : prepareCode_;
}

void SqliteStatement::Reset() {
    if (!statement_)
        return;
    sqlite3_reset(statement_.get());
    // sqlite3_reset keeps bindings; clearing them makes an unbound parameter NULL on the next use
    // instead of the last row's value.
    sqlite3_clear_bindings(statement_.get());
}

std::string SqliteStatement::ColumnText(int column) const {
    if (!statement_)
        return {};
    const auto* text = sqlite3_column_text(statement_.get(), column);
    // The size is asked after the text, since reading the text may convert the value.
    const int size = sqlite3_column_bytes(statement_.get(), column);
    // A NULL column comes back empty, like an empty text; ColumnIsNull tells them apart.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

std::int64_t SqliteStatement::ColumnInteger(int column) const {
    return statement_ ? sqlite3_column_int64(statement_.get(), column) : 0;
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return !statement_ || sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

} // namespace dalmiro
