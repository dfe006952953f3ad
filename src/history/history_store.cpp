#include "history/history_store.h"

#include "app/private_files.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace dalmiro {
namespace {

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

// "SELECT <every column> FROM <the list's table>".
std::string SelectFrom(HistoryList list) {
    std::string names;
    for (const std::string_view name : kCommonColumns)
        names += std::string(name) + ", ";
    for (const std::string_view name : HistoryFigureNames(list))
        names += std::string(name) + ", ";
    names.resize(names.size() - 2);
    return "SELECT " + names + " FROM " + std::string(TableOf(list));
}

// The rows of a keyword, oldest first.
std::string SelectSql(HistoryList list) {
    return SelectFrom(list) + " WHERE keyword = ? ORDER BY recorded_at, id";
}

// The last row of a keyword recorded for an item, read backwards through the keyword's index.
std::string LastRowSql(HistoryList list) {
    return SelectFrom(list) +
           " WHERE keyword = ? AND item = ? ORDER BY recorded_at DESC, id DESC LIMIT 1";
}

// The bid changes' table and the order of its columns in the statements below.
constexpr std::string_view kCreateBidChangesSql =
    "CREATE TABLE bid_changes (id INTEGER PRIMARY KEY, recorded_at TEXT NOT NULL, source TEXT NOT "
    "NULL, batch INTEGER NOT NULL, campaign TEXT NOT NULL, campaign_id TEXT NOT NULL, "
    "ad_group_id TEXT NOT NULL, keyword_id TEXT NOT NULL, keyword TEXT NOT NULL, old_bid_fen "
    "INTEGER, new_bid_fen INTEGER NOT NULL);\n"
    "CREATE INDEX bid_changes_keyword ON bid_changes (keyword, recorded_at, id);\n"
    "CREATE INDEX bid_changes_batch ON bid_changes (batch, id);\n";
constexpr std::string_view kBidChangeColumns =
    "recorded_at, source, batch, campaign, campaign_id, ad_group_id, keyword_id, keyword, "
    "old_bid_fen, new_bid_fen";

std::string InsertBidChangeSql() {
    return "INSERT INTO bid_changes (" + std::string(kBidChangeColumns) +
           ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

std::string SelectBidChangesSql(std::string_view where, std::string_view order) {
    return "SELECT " + std::string(kBidChangeColumns) + " FROM bid_changes WHERE " +
           std::string(where) + " ORDER BY " + std::string(order);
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

// Puts the file in WAL mode, with commits that wait for no disk flush (a row recorded is kept if
// the program dies, though not always if the power goes). Switching a new file to WAL takes it
// whole for a moment: two programs making it at once may each hold the read lock the other's
// switch waits for, and SQLite then answers SQLITE_BUSY at once instead of waiting for ever. The
// switch is tried again until a statement would have waited as long for a lock.
int SwitchToWal(SqliteDatabase& db) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kHistoryBusyMilliseconds);
    int code = SQLITE_OK;
    while (((code = db.Execute("PRAGMA journal_mode=WAL")) & 0xff) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < until)
        sqlite3_sleep(10);
    return code == SQLITE_OK ? db.Execute("PRAGMA synchronous=NORMAL") : code;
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
        lastRanking_ = {};
        lastMetrics_ = {};
        insertBidChange_ = {};
        selectBidChanges_ = {};
        selectLatestBatch_ = {};
        selectLargestBatch_ = {};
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
    if (file.has_parent_path())
        CreatePrivateFolders(file.parent_path().string());
    // The merchant's alone: SQLite gives its -wal and -shm files the mode of the database file,
    // so a new file is made 0600 before SQLite opens it, and a file of an earlier version with
    // wider modes, its side files included, is tightened.
    MakeFilePrivate(path);
    for (const char* side : {"-wal", "-shm"})
        TightenFileModes(path + side);
    db_ = std::make_unique<SqliteDatabase>(path, kHistoryBusyMilliseconds);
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
    if (code = SwitchToWal(*db_); code != SQLITE_OK)
        return Fail(code);
    if (*version < kHistorySchemaVersion)
        if (const HistoryFault fault = Upgrade(); fault != HistoryFault::None)
            return fault;

    insertRanking_ = SqliteStatement(*db_, InsertSql(HistoryList::Ranking));
    insertMetrics_ = SqliteStatement(*db_, InsertSql(HistoryList::Metrics));
    selectRanking_ = SqliteStatement(*db_, SelectSql(HistoryList::Ranking));
    selectMetrics_ = SqliteStatement(*db_, SelectSql(HistoryList::Metrics));
    lastRanking_ = SqliteStatement(*db_, LastRowSql(HistoryList::Ranking));
    lastMetrics_ = SqliteStatement(*db_, LastRowSql(HistoryList::Metrics));
    insertBidChange_ = SqliteStatement(*db_, InsertBidChangeSql());
    selectBidChanges_ =
        SqliteStatement(*db_, SelectBidChangesSql("keyword = ?", "recorded_at, id"));
    // The latest batch is the one of the last change recorded with a batch number.
    selectLatestBatch_ = SqliteStatement(
        *db_, SelectBidChangesSql("batch = (SELECT batch FROM bid_changes WHERE batch != 0 ORDER "
                                  "BY id DESC LIMIT 1)",
                                  "id"));
    selectLargestBatch_ = SqliteStatement(*db_, "SELECT COALESCE(MAX(batch), 0) FROM bid_changes");
    for (const SqliteStatement* statement :
         {&insertRanking_, &insertMetrics_, &selectRanking_, &selectMetrics_, &lastRanking_,
          &lastMetrics_, &insertBidChange_, &selectBidChanges_, &selectLatestBatch_,
          &selectLargestBatch_})
        if (!statement->Ok())
            return Fail(statement->Code());
    return HistoryFault::None;
}

// Each step takes the schema from the version before it to its own; a file is brought up from
// whatever version it has, in one transaction.
HistoryFault HistoryStore::Upgrade() {
    const std::string steps[kHistorySchemaVersion] = {
        // 1: the lists' tables.
        CreateTableSql(HistoryList::Ranking) + CreateTableSql(HistoryList::Metrics),
        // 2: a table of the side files that an earlier way of recording took in. No file needs
        // it any more, so it is no longer made.
        "",
        // 3: that table goes from the files that have it.
        "DROP TABLE IF EXISTS folded_journals;",
        // 4: the bid changes.
        std::string(kCreateBidChangesSql),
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

SqliteStatement& HistoryStore::SelectLast(HistoryList list) {
    return list == HistoryList::Ranking ? lastRanking_ : lastMetrics_;
}

HistoryRow HistoryStore::ReadRow(SqliteStatement& select, HistoryList list) {
    HistoryRow row;
    row.recordedAt = select.ColumnText(0);
    row.source = Utf8ToGbk(select.ColumnText(1));
    row.campaign = Utf8ToGbk(select.ColumnText(2));
    row.item = Utf8ToGbk(select.ColumnText(3));
    row.keyword = Utf8ToGbk(select.ColumnText(4));
    const int figures = static_cast<int>(HistoryFigureNames(list).size());
    for (int i = 0; i < figures; ++i)
        row.figures.push_back(Utf8ToGbk(select.ColumnText(5 + i)));
    return row;
}

HistoryFault HistoryStore::Record(HistoryList list, const HistoryRow& row) {
    if (fault_ != HistoryFault::None)
        return fault_;
    SqliteStatement& insert = Insert(list);
    const std::span<const std::string_view> names = HistoryFigureNames(list);
    // The texts are bound without a copy: ASCII ones as they are (GBK and UTF-8 agree on them),
    // the others converted into `utf8_`, sized first so no text moves while bound.
    utf8_.resize(std::size(kCommonColumns) + names.size());
    std::size_t converted = 0;
    int index = 1;
    const auto bind = [&](std::string_view text) {
        if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
            insert.BindKeptText(index++, text);
        } else {
            utf8_[converted] = GbkToUtf8(text);
            insert.BindKeptText(index++, utf8_[converted++]);
        }
    };
    bind(row.recordedAt);
    for (const Text* text : {&row.source, &row.campaign, &row.item, &row.keyword})
        bind(*text);
    for (std::size_t i = 0; i < names.size(); ++i)
        bind(i < row.figures.size() ? std::string_view(row.figures[i]) : std::string_view());
    // Outside a transaction the statement commits itself.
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
        int code = SQLITE_ROW;
        while ((code = select.Step()) == SQLITE_ROW)
            rows.push_back(ReadRow(select, list));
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

std::optional<HistoryRow> HistoryStore::LastRowOf(HistoryList list, const Text& keyword,
                                                  const Text& item, HistoryFault* fault) {
    std::optional<HistoryRow> row;
    HistoryFault result = fault_;
    if (result == HistoryFault::None) {
        SqliteStatement& select = SelectLast(list);
        select.BindText(1, GbkToUtf8(keyword));
        select.BindText(2, GbkToUtf8(item));
        const int code = select.Step();
        if (code == SQLITE_ROW)
            row = ReadRow(select, list);
        else if (code != SQLITE_DONE)
            result = Fail(code);
        select.Reset();
    }
    if (fault)
        *fault = result;
    return row;
}

HistoryFault HistoryStore::RecordBidChange(const BidChange& change) {
    if (fault_ != HistoryFault::None)
        return fault_;
    SqliteStatement& insert = insertBidChange_;
    insert.BindText(1, change.recordedAt);
    insert.BindText(2, GbkToUtf8(change.source));
    insert.BindInteger(3, change.batch);
    insert.BindText(4, GbkToUtf8(change.campaign));
    insert.BindText(5, change.campaignId);
    insert.BindText(6, change.adGroupId);
    insert.BindText(7, change.keywordId);
    insert.BindText(8, GbkToUtf8(change.keyword));
    if (change.oldBidFen)
        insert.BindInteger(9, *change.oldBidFen);
    else
        insert.BindNull(9);
    insert.BindInteger(10, change.newBidFen);
    // Outside a transaction the statement commits itself.
    const int code = insert.Step();
    insert.Reset();
    return code == SQLITE_DONE ? HistoryFault::None : Fail(code);
}

std::int64_t HistoryStore::NextBidBatch(HistoryFault* fault) {
    HistoryFault result = fault_;
    std::int64_t next = 0;
    if (result == HistoryFault::None) {
        // Another program recording into the file may have used numbers since: the file's
        // largest is read each time.
        const int code = selectLargestBatch_.Step();
        if (code == SQLITE_ROW) {
            lastBatch_ = std::max(lastBatch_, selectLargestBatch_.ColumnInteger(0)) + 1;
            next = lastBatch_;
        } else {
            result = Fail(code);
        }
        selectLargestBatch_.Reset();
    }
    if (fault)
        *fault = result;
    return next;
}

std::vector<BidChange> HistoryStore::LatestBidBatch(HistoryFault* fault) {
    return ReadBidChanges(selectLatestBatch_, fault);
}

std::vector<BidChange> HistoryStore::BidChangesOf(const Text& keyword, HistoryFault* fault) {
    if (fault_ == HistoryFault::None)
        selectBidChanges_.BindText(1, GbkToUtf8(keyword));
    return ReadBidChanges(selectBidChanges_, fault);
}

std::vector<BidChange> HistoryStore::ReadBidChanges(SqliteStatement& select, HistoryFault* fault) {
    std::vector<BidChange> changes;
    HistoryFault result = fault_;
    if (result == HistoryFault::None) {
        int code = SQLITE_ROW;
        while ((code = select.Step()) == SQLITE_ROW) {
            BidChange change;
            change.recordedAt = select.ColumnText(0);
            change.source = Utf8ToGbk(select.ColumnText(1));
            change.batch = select.ColumnInteger(2);
            change.campaign = Utf8ToGbk(select.ColumnText(3));
            change.campaignId = select.ColumnText(4);
            change.adGroupId = select.ColumnText(5);
            change.keywordId = select.ColumnText(6);
            change.keyword = Utf8ToGbk(select.ColumnText(7));
            if (!select.ColumnIsNull(8))
                change.oldBidFen = select.ColumnInteger(8);
            change.newBidFen = select.ColumnInteger(9);
            changes.push_back(std::move(change));
        }
        select.Reset();
        if (code != SQLITE_DONE) {
            result = Fail(code);
            changes.clear();
        }
    }
    if (fault)
        *fault = result;
    return changes;
}

std::unique_ptr<HistoryStorage> OpenHistoryStore(const std::string& path) {
    return std::make_unique<HistoryStore>(path);
}

} // namespace dalmiro
