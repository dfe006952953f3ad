#include "history/history_store.h"

#include <filesystem>
#include <system_error>

namespace dalmiro {
namespace {

// A statement waits this long for a lock another connection holds, then the store gives up.
constexpr int kBusyMilliseconds = 250;

constexpr std::string_view kRankingFigures[] = {
    "bid",           "rank",  "search_count", "impressions", "click_rate", "conversion_rate",
    "average_price", "ratio", "grade",        "strength",
};
constexpr std::string_view kMetricsFigures[] = {
    "impressions", "item_count",        "click_rate",      "conversion_rate",
    "bid",         "platform_multiple", "search_multiple", "traffic_value",
};

std::string_view TableOf(HistoryList list) {
    return list == HistoryList::Ranking ? "ranking_rows" : "metrics_rows";
}

// The columns every table has before its figures.
constexpr std::string_view kCommonColumns[] = {"recorded_at", "source", "campaign", "item",
                                               "keyword"};

std::string CreateTableSql(HistoryList list) {
    std::string sql = "CREATE TABLE " + std::string(TableOf(list)) +
                      " (id INTEGER PRIMARY KEY, recorded_at TEXT NOT NULL, source TEXT NOT "
                      "NULL, campaign TEXT NOT NULL, item TEXT NOT NULL, keyword TEXT NOT NULL";
    for (const std::string_view name : HistoryFigureNames(list))
        sql += ", " + std::string(name) + " TEXT NOT NULL";
    sql += ");\nCREATE INDEX " + std::string(TableOf(list)) + "_keyword ON " +
           std::string(TableOf(list)) + " (keyword, recorded_at, id);\n";
    return sql;
}

std::string InsertSql(HistoryList list) {
    std::string names;
    std::string values;
    int count = 0;
    const auto add = [&](std::string_view name) {
        names += (count ? ", " : "") + std::string(name);
        values += count ? ", ?" : "?";
        ++count;
    };
    for (const std::string_view name : kCommonColumns)
        add(name);
    for (const std::string_view name : HistoryFigureNames(list))
        add(name);
    return "INSERT INTO " + std::string(TableOf(list)) + " (" + names + ") VALUES (" + values + ")";
}

std::string SelectSql(HistoryList list) {
    std::string names;
    for (const std::string_view name : kCommonColumns)
        names += std::string(name) + ", ";
    for (const std::string_view name : HistoryFigureNames(list))
        names += std::string(name) + ", ";
    names.resize(names.size() - 2);
    return "SELECT " + names + " FROM " + std::string(TableOf(list)) +
           " WHERE keyword = ? ORDER BY recorded_at, id";
}

HistoryFault FaultOf(int code) {
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return HistoryFault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return HistoryFault::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return HistoryFault::Damaged;
    default:
        return HistoryFault::Unusable;
    }
}

} // namespace

std::span<const std::string_view> HistoryFigureNames(HistoryList list) {
    if (list == HistoryList::Ranking)
        return kRankingFigures;
    return kMetricsFigures;
}

HistoryStore::HistoryStore(const std::string& path) {
    fault_ = Open(path);
    if (fault_ != HistoryFault::None) {
        insertRanking_ = {};
        insertMetrics_ = {};
        selectRanking_ = {};
        selectMetrics_ = {};
        db_.reset();
    }
}

HistoryFault HistoryStore::Fail(int code) {
    detail_ = db_ && db_->Handle() ? db_->LastError() : sqlite3_errstr(code);
    const HistoryFault fault = FaultOf(code);
    return fault == HistoryFault::None ? HistoryFault::Unusable : fault;
}

HistoryFault HistoryStore::Open(const std::string& path) {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
    }
    db_ = std::make_unique<SqliteDatabase>(path, kBusyMilliseconds);
    if (!db_->Ok())
        return Fail(db_->Code());

    int code = SQLITE_OK;
    const auto version = db_->QueryInteger("PRAGMA user_version", &code);
    if (!version)
        return Fail(code);
    if (*version > kHistorySchemaVersion) {
        detail_ = "schema version " + std::to_string(*version);
        return HistoryFault::Newer;
    }
    if (code = db_->Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        code != SQLITE_OK)
        return Fail(code);
    if (*version < kHistorySchemaVersion)
        if (const HistoryFault fault = Upgrade(); fault != HistoryFault::None)
            return fault;

    insertRanking_ = SqliteStatement(*db_, InsertSql(HistoryList::Ranking));
    insertMetrics_ = SqliteStatement(*db_, InsertSql(HistoryList::Metrics));
    selectRanking_ = SqliteStatement(*db_, SelectSql(HistoryList::Ranking));
    selectMetrics_ = SqliteStatement(*db_, SelectSql(HistoryList::Metrics));
    for (const SqliteStatement* statement :
         {&insertRanking_, &insertMetrics_, &selectRanking_, &selectMetrics_})
        if (!statement->Ok())
            return Fail(statement->Code());
    return HistoryFault::None;
}

// Each step takes the schema from the version before it to its own; a file is brought up from
// whatever version it has, in one transaction.
HistoryFault HistoryStore::Upgrade() {
    const std::string steps[kHistorySchemaVersion] = {
        CreateTableSql(HistoryList::Ranking) + CreateTableSql(HistoryList::Metrics),
    };
    int code = db_->Execute("BEGIN IMMEDIATE");
    if (code != SQLITE_OK)
        return Fail(code);
    // Read again inside the transaction: another program may have upgraded it meanwhile.
    const auto version = db_->QueryInteger("PRAGMA user_version", &code);
    for (auto step = version.value_or(0); code == SQLITE_OK && step < kHistorySchemaVersion; ++step)
        code = db_->Execute(steps[step]);
    if (code == SQLITE_OK)
        code = db_->Execute("PRAGMA user_version = " + std::to_string(kHistorySchemaVersion));
    if (code == SQLITE_OK)
        code = db_->Execute("COMMIT");
    if (code != SQLITE_OK) {
        const HistoryFault fault = Fail(code);
        db_->Execute("ROLLBACK");
        return fault;
    }
    return HistoryFault::None;
}

SqliteStatement& HistoryStore::Insert(HistoryList list) {
    return list == HistoryList::Ranking ? insertRanking_ : insertMetrics_;
}

SqliteStatement& HistoryStore::Select(HistoryList list) {
    return list == HistoryList::Ranking ? selectRanking_ : selectMetrics_;
}

HistoryFault HistoryStore::Record(HistoryList list, const HistoryRow& row) {
    if (fault_ != HistoryFault::None)
        return fault_;
    SqliteStatement& insert = Insert(list);
    int index = 1;
    insert.BindText(index++, row.recordedAt);
    for (const Text* text : {&row.source, &row.campaign, &row.item, &row.keyword})
        insert.BindText(index++, GbkToUtf8(*text));
    const std::size_t figures = HistoryFigureNames(list).size();
    for (std::size_t i = 0; i < figures; ++i)
        insert.BindText(index++, i < row.figures.size() ? GbkToUtf8(row.figures[i]) : "");
    const int code = insert.Step();
    insert.Reset();
    return code == SQLITE_DONE ? HistoryFault::None : Fail(code);
}

std::vector<HistoryRow> HistoryStore::RowsOf(HistoryList list, const Text& keyword,
                                             HistoryFault* fault) {
    std::vector<HistoryRow> rows;
    HistoryFault result = fault_;
    if (result == HistoryFault::None) {
        SqliteStatement& select = Select(list);
        select.BindText(1, GbkToUtf8(keyword));
        const int figures = static_cast<int>(HistoryFigureNames(list).size());
        int code = SQLITE_ROW;
        while ((code = select.Step()) == SQLITE_ROW) {
            HistoryRow row;
            row.recordedAt = select.ColumnText(0);
            row.source = Utf8ToGbk(select.ColumnText(1));
            row.campaign = Utf8ToGbk(select.ColumnText(2));
            row.item = Utf8ToGbk(select.ColumnText(3));
            row.keyword = Utf8ToGbk(select.ColumnText(4));
            for (int i = 0; i < figures; ++i)
                row.figures.push_back(Utf8ToGbk(select.ColumnText(5 + i)));
            rows.push_back(std::move(row));
        }
        select.Reset();
        if (code != SQLITE_DONE) {
            result = Fail(code);
            rows.clear();
        }
    }
    if (fault)
        *fault = result;
    return rows;
}

std::unique_ptr<HistoryStorage> OpenHistoryStore(const std::string& path) {
    return std::make_unique<HistoryStore>(path);
}

} // namespace dalmiro
