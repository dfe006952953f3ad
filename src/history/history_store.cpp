#include "history/history_store.h"

#include "history/history_journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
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

// The journals a database has taken in, by file name, kept until their files are gone.
constexpr std::string_view kCreateFoldedJournals =
    "CREATE TABLE folded_journals (name TEXT PRIMARY KEY);\n";

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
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

HistoryStore::HistoryStore(const std::string& path) : journalPrefix_(path + ".rows-") {
    fault_ = Open(path);
    if (fault_ == HistoryFault::None)
        fault_ = FoldLeftJournals();
    if (fault_ != HistoryFault::None) {
        insertRanking_ = {};
        insertMetrics_ = {};
        selectRanking_ = {};
        selectMetrics_ = {};
        findJournal_ = {};
        noteJournal_ = {};
        db_.reset();
    }
}

HistoryStore::~HistoryStore() {
    if (fault_ == HistoryFault::None)
        Fold();
}

HistoryFault HistoryStore::Stop(HistoryFault fault) {
    if (fault != HistoryFault::None)
        fault_ = fault;
    return fault;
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
    findJournal_ = SqliteStatement(*db_, "SELECT 1 FROM folded_journals WHERE name = ?");
    noteJournal_ = SqliteStatement(*db_, "INSERT INTO folded_journals (name) VALUES (?)");
    for (const SqliteStatement* statement : {&insertRanking_, &insertMetrics_, &selectRanking_,
                                             &selectMetrics_, &findJournal_, &noteJournal_})
        if (!statement->Ok())
            return Fail(statement->Code());
    // Rows go to the journal, so a file another program holds would only show when the journal
    // is folded, hundreds of rows later; it is found now, when the store is first used.
    if (code = db_->Execute("BEGIN IMMEDIATE"); code != SQLITE_OK)
        return Fail(code);
    db_->Execute("ROLLBACK");
    return HistoryFault::None;
}

HistoryFault HistoryStore::FoldLeftJournals() {
    RemoveUnfinishedJournals(journalPrefix_);
    for (const std::string& path : JournalPaths(journalPrefix_)) {
        std::optional<JournalFile> left = JournalFile::Claim(path);
        if (!left)
            continue; // a running program's journal, or one that is gone
        if (const HistoryFault fault = FoldFile(*left); fault != HistoryFault::None)
            return fault;
    }
    // Forget the journals taken in whose files are gone.
    std::vector<std::string> gone;
    SqliteStatement names(*db_, "SELECT name FROM folded_journals");
    while (names.Step() == SQLITE_ROW) {
        std::string name = names.ColumnText(0);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::path(journalPrefix_).parent_path() / name,
                                     error) &&
            !error)
            gone.push_back(std::move(name));
    }
    names = {};
    if (gone.empty())
        return HistoryFault::None;
    SqliteStatement forget(*db_, "DELETE FROM folded_journals WHERE name = ?");
    return Transaction([&] {
        for (const std::string& name : gone) {
            forget.BindText(1, name);
            const int code = forget.Step();
            forget.Reset();
            if (code != SQLITE_DONE)
                return code;
        }
        return SQLITE_OK;
    });
}

HistoryFault HistoryStore::FoldFile(JournalFile& journal) {
    const std::optional<std::string> bytes = journal.ReadAll();
    if (!bytes) {
        detail_ = "the journal " + journal.Path() + " cannot be read";
        return HistoryFault::Unusable;
    }
    const std::string name = FileName(journal.Path());
    const HistoryFault fault = Transaction([&] {
        const int found = FindJournal(journal.Path());
        if (found != SQLITE_DONE)
            return found == SQLITE_ROW ? SQLITE_OK : found; // taken in before
        int code = SQLITE_DONE;
        ForEachJournalEntry(*bytes, [&](const JournalEntry& entry) {
            code = InsertRow(entry.list, entry.row);
            return code == SQLITE_DONE;
        });
        if (code != SQLITE_DONE)
            return code;
        noteJournal_.BindText(1, name);
        code = noteJournal_.Step();
        noteJournal_.Reset();
        return code == SQLITE_DONE ? SQLITE_OK : code;
    });
    if (fault != HistoryFault::None)
        return fault;
    // Taken in: a journal that cannot be deleted now is skipped by its name next time.
    journal.Remove();
    return HistoryFault::None;
}

HistoryFault HistoryStore::Fold() {
    if (fault_ != HistoryFault::None || !journal_.Ok())
        return fault_;
    const HistoryFault fault = FoldFile(journal_);
    if (fault == HistoryFault::None)
        journal_ = {};
    return Stop(fault);
}

// Each step takes the schema from the version before it to its own; a file is brought up from
// whatever version it has, in one transaction.
HistoryFault HistoryStore::Upgrade() {
    const std::string steps[kHistorySchemaVersion] = {
        CreateTableSql(HistoryList::Ranking) + CreateTableSql(HistoryList::Metrics),
        std::string(kCreateFoldedJournals),
    };
    return Transaction([&] {
        // Read again inside the transaction: another program may have upgraded it meanwhile.
        int code = SQLITE_OK;
        const auto version = db_->QueryInteger("PRAGMA user_version", &code);
        for (auto step = version.value_or(0); code == SQLITE_OK && step < kHistorySchemaVersion;
             ++step)
            code = db_->Execute(steps[step]);
        if (code == SQLITE_OK)
            code = db_->Execute("PRAGMA user_version = " + std::to_string(kHistorySchemaVersion));
        return code;
    });
}

HistoryFault HistoryStore::Transaction(const std::function<int()>& work) {
    int code = db_->Execute("BEGIN IMMEDIATE");
    if (code == SQLITE_OK)
        code = work();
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
    const std::string line = JournalLine(list, row);
    // A full journal is folded, and the row goes to a new one (as big as the row when that is
    // bigger). When the fold fails, the full journal stays on disk, and so does the new one with
    // this row: the next start takes both in.
    HistoryFault fault = HistoryFault::None;
    if (journal_.Ok() && !journal_.Fits(line.size())) {
        fault = Fold();
        if (fault != HistoryFault::None)
            journal_ = {};
    }
    if (!journal_.Ok())
        journal_ = JournalFile::Create(journalPrefix_, std::max(kJournalBytes, line.size()));
    if (!journal_.Ok() || !journal_.Append(line)) {
        detail_ = "the journal beside the history cannot be made: " + std::string(strerror(errno));
        return Stop(HistoryFault::Unusable);
    }
    return fault;
}

int HistoryStore::InsertRow(HistoryList list, const HistoryRow& row) {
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
    const int code = insert.Step();
    insert.Reset();
    return code;
}

int HistoryStore::FindJournal(const std::string& path) {
    findJournal_.BindText(1, FileName(path));
    const int found = findJournal_.Step();
    findJournal_.Reset();
    return found;
}

int HistoryStore::SelectRows(HistoryList list, const Text& keyword, std::vector<HistoryRow>& rows) {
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
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::vector<HistoryRow> HistoryStore::RowsOf(HistoryList list, const Text& keyword,
                                             HistoryFault* fault) {
    std::vector<HistoryRow> rows;
    HistoryFault result = Fold();
    if (result == HistoryFault::None) {
        // The journals of other running programs hold rows the database has not taken in yet.
        // Each is opened before the read begins and left out when the database, as the read sees
        // it, has taken it in; a journal taken in after that is still read through its open file.
        // So every row counts once, however the other programs fold meanwhile.
        std::vector<JournalFile> others;
        for (const std::string& path : JournalPaths(journalPrefix_))
            if (std::optional<JournalFile> other = JournalFile::Open(path))
                others.push_back(std::move(*other));
        int code = db_->Execute("BEGIN");
        for (auto it = others.begin(); code == SQLITE_OK && it != others.end();) {
            const int found = FindJournal(it->Path());
            code = found == SQLITE_ROW || found == SQLITE_DONE ? SQLITE_OK : found;
            it = found == SQLITE_ROW ? others.erase(it) : it + 1;
        }
        if (code == SQLITE_OK)
            code = SelectRows(list, keyword, rows);
        db_->Execute("COMMIT");
        if (code != SQLITE_OK) {
            result = Fail(code);
            rows.clear();
            others.clear();
        }
        const std::size_t figures = HistoryFigureNames(list).size();
        for (const JournalFile& other : others) {
            const std::optional<std::string> bytes = other.ReadAll();
            for (JournalEntry& entry : bytes ? ParseJournal(*bytes) : std::vector<JournalEntry>())
                if (entry.list == list && entry.row.keyword == keyword) {
                    entry.row.figures.resize(figures);
                    rows.push_back(std::move(entry.row));
                }
        }
        std::stable_sort(rows.begin(), rows.end(), [](const HistoryRow& a, const HistoryRow& b) {
            return a.recordedAt < b.recordedAt;
        });
    }
    if (fault)
        *fault = result;
    return rows;
}

std::unique_ptr<HistoryStorage> OpenHistoryStore(const std::string& path) {
    return std::make_unique<HistoryStore>(path);
}

} // namespace dalmiro
