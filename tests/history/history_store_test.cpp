// The keyword history's store on real files: a new, empty or older file brought up to the
// schema, rows read back as recorded, rows kept when the program is killed and when two programs
// record into the file at once, and the faults of a damaged, locked or newer file.
#include "history/history_store.h"

#include "app/history_log.h"
#include "app/program_folders.h"
#include "support/list_commands_fixture.h"
#include "support/scoped_variable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dalmiro::test {
namespace {

HistoryRow RankRow(std::string at, std::string keyword, std::string rank) {
    return {.recordedAt = std::move(at),
            .source = Gbk("开始查询"),
            .campaign = Gbk("夏季连衣裙"),
            .item = Gbk("碎花连衣裙"),
            .keyword = Gbk(keyword),
            .figures = {"1.20", rank, "20", "1000 | 0", "2.00 | 0.00", "50.00 | 0.00", "20", "5.0",
                        Gbk("很好"), "10.0"}};
}

// One pragma's answer on a connection of the test's own.
std::int64_t Pragma(const std::string& file, const std::string& pragma) {
    SqliteDatabase db(file, 0);
    return db.QueryInteger("PRAGMA " + pragma).value_or(-1);
}

// SQLite's way of keeping its transactions in the file ("wal", "delete", ...).
std::string LogMode(const std::string& file) {
    SqliteDatabase db(file, 0);
    SqliteStatement statement(db, "PRAGMA journal_mode");
    return statement.Step() == SQLITE_ROW ? statement.ColumnText(0) : "";
}

// The permission bits of the file or folder, as `ls -l` shows them in octal; -1 when missing.
int Mode(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

// A process-wide umask for the test's time.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : earlier_(umask(mask)) {}
    ~ScopedUmask() { umask(earlier_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t earlier_;
};

bool HasTable(const std::string& file, const std::string& table) {
    SqliteDatabase db(file, 0);
    SqliteStatement statement(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    statement.BindText(1, table);
    return statement.Step() == SQLITE_ROW;
}

TEST(HistoryStoreTest, NewAndEmptyFilesGetTheSchemaInWalMode) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"a file and folder not there yet", folder.Path("data/dalmiro/history.sqlite3")},
        {"an empty file", folder.Write("empty.sqlite3", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            HistoryStore store(c.file);
            ASSERT_EQ(store.Fault(), HistoryFault::None) << store.FaultDetail();
            EXPECT_EQ(
                store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
                HistoryFault::None);
        }
        EXPECT_EQ(Pragma(c.file, "user_version"), kHistorySchemaVersion);
        EXPECT_EQ(LogMode(c.file), "wal");
        // Opened again, the schema stays and the row is there.
        HistoryStore again(c.file);
        ASSERT_EQ(again.Fault(), HistoryFault::None);
        EXPECT_EQ(again.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).size(), 1u);
    }
}

// The history tells keywords, campaigns and bids: the folders it makes are 0700 and its files,
// the write-ahead log and the shared-memory index included, 0600, whatever the umask lets.
TEST(HistoryStoreTest, ItsFoldersAndFilesAreTheMerchantsAloneWhateverTheUmask) {
    TempFolder folder;
    for (const mode_t mask : {022, 002, 0}) {
        SCOPED_TRACE("umask 0" + std::to_string(mask));
        const ScopedUmask umask(mask);
        const std::string data = folder.Path("umask-" + std::to_string(mask));
        const std::string file = data + "/dalmiro/history.sqlite3";
        HistoryStore store(file);
        ASSERT_EQ(store.Fault(), HistoryFault::None) << store.FaultDetail();
        ASSERT_EQ(store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
                  HistoryFault::None);
        // Both folders were missing; the side files exist while the store is open.
        EXPECT_EQ(Mode(data), 0700);
        EXPECT_EQ(Mode(data + "/dalmiro"), 0700);
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(Mode(file + suffix), 0600) << "history.sqlite3" << suffix;
    }
}

// A file an earlier version left readable by all is tightened when opened, with the side files
// of a program still recording into it, whose locks stay as they were; the folder, which may be
// one the merchant shares, keeps its modes.
TEST(HistoryStoreTest, FilesWithWiderModesAreTightenedWhenOpened) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    HistoryStore recording(file);
    ASSERT_EQ(recording.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
              HistoryFault::None);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    for (const char* suffix : {"", "-wal", "-shm"})
        ASSERT_EQ(chmod((file + suffix).c_str(), 0644), 0) << suffix;

    HistoryStore opened(file);
    ASSERT_EQ(opened.Fault(), HistoryFault::None) << opened.FaultDetail();
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(Mode(file + suffix), 0600) << "history.sqlite3" << suffix;
    EXPECT_EQ(Mode(folder.Path()), 0755);

    // Both go on recording into the one file, each seeing the other's rows.
    EXPECT_EQ(opened.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:01", "连衣裙", "4")),
              HistoryFault::None);
    EXPECT_EQ(recording.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:02", "连衣裙", "5")),
              HistoryFault::None);
    EXPECT_EQ(recording.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).size(), 3u);
    EXPECT_EQ(opened.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).size(), 3u);
}

// The way the program comes to its history: the file in the user's data folder, opened by the
// history log when the first row is recorded. On a first start nothing of the data folder
// exists yet.
TEST(HistoryStoreTest, AFirstStartMakesTheDataFolderAndTheHistoryPrivate) {
    TempFolder folder;
    const ScopedUmask umask(022);
    const ScopedVariable dataHome("XDG_DATA_HOME", folder.Path("data"));
    const ScopedVariable named("DALMIRO_HISTORY_FILE", std::nullopt);
    HistoryLog log;
    log.UseFile(HistoryFilePath(), OpenHistoryStore);
    ASSERT_EQ(log.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
              std::nullopt);

    EXPECT_EQ(Mode(folder.Path("data")), 0700);
    EXPECT_EQ(Mode(folder.Path("data/dalmiro")), 0700);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(Mode(folder.Path("data/dalmiro/history.sqlite3") + suffix), 0600)
            << "history.sqlite3" << suffix;
}

TEST(HistoryStoreTest, RowsComeBackAsRecordedOldestFirstPerListAndKeyword) {
    TempFolder folder;
    HistoryStore store(folder.Path("history.sqlite3"));
    ASSERT_EQ(store.Fault(), HistoryFault::None);
    const HistoryRow later = RankRow("2024-05-21 10:00:00", "连衣裙", "2");
    const HistoryRow earlier = RankRow("2024-05-20 09:00:00", "连衣裙", "5");
    HistoryRow sameSecond = earlier;
    sameSecond.source = Gbk("重查排名");
    sameSecond.figures = {"1.50", "1"}; // a short row: the figures not given are empty
    const HistoryRow other = RankRow("2024-05-20 09:00:00", "半身裙", "7");
    HistoryRow metrics;
    metrics.recordedAt = "2024-05-20 09:00:00";
    metrics.source = Gbk("获取数据");
    metrics.keyword = Gbk("连衣裙");
    metrics.figures = {"1000", "52", "2.00", "3.00", "0.20", Gbk("1.0| 一般"), Gbk("19.2| 很好"),
                       "0.9"};
    for (const HistoryRow* row : {&later, &earlier, &std::as_const(sameSecond), &other})
        ASSERT_EQ(store.Record(HistoryList::Ranking, *row), HistoryFault::None);
    ASSERT_EQ(store.Record(HistoryList::Metrics, metrics), HistoryFault::None);

    HistoryRow sameSecondRead = sameSecond;
    sameSecondRead.figures.resize(HistoryFigureNames(HistoryList::Ranking).size());
    EXPECT_EQ(store.RowsOf(HistoryList::Ranking, Gbk("连衣裙")),
              (std::vector<HistoryRow>{earlier, sameSecondRead, later}));
    EXPECT_EQ(store.RowsOf(HistoryList::Metrics, Gbk("连衣裙")), std::vector<HistoryRow>{metrics});
    EXPECT_TRUE(store.RowsOf(HistoryList::Metrics, Gbk("半身裙")).empty());
}

TEST(HistoryStoreTest, TheLastRowOfAKeywordIsTheLatestRecordedForTheItem) {
    TempFolder folder;
    HistoryStore store(folder.Path("history.sqlite3"));
    ASSERT_EQ(store.Fault(), HistoryFault::None);
    HistoryRow otherItem = RankRow("2024-05-22 08:00:00", "连衣裙", "1");
    otherItem.item = Gbk("雪纺连衣裙");
    HistoryRow sameSecond = RankRow("2024-05-21 10:00:00", "连衣裙", "4");
    sameSecond.source = Gbk("重查排名");
    // Recorded out of time order: the time decides, then the order of recording.
    for (const HistoryRow& row : {RankRow("2024-05-21 10:00:00", "连衣裙", "2"),
                                  RankRow("2024-05-20 09:00:00", "连衣裙", "5"), sameSecond,
                                  otherItem, RankRow("2024-05-23 09:00:00", "半身裙", "7")})
        ASSERT_EQ(store.Record(HistoryList::Ranking, row), HistoryFault::None);

    HistoryRow expected = sameSecond;
    expected.figures.resize(HistoryFigureNames(HistoryList::Ranking).size());
    HistoryFault fault = HistoryFault::Locked;
    EXPECT_EQ(store.LastRowOf(HistoryList::Ranking, Gbk("连衣裙"), Gbk("碎花连衣裙"), &fault),
              expected);
    EXPECT_EQ(fault, HistoryFault::None);
    EXPECT_EQ(store.LastRowOf(HistoryList::Ranking, Gbk("连衣裙"), Gbk("雪纺连衣裙")), otherItem);
    EXPECT_FALSE(store.LastRowOf(HistoryList::Ranking, Gbk("半身裙"), Gbk("雪纺连衣裙")));
    EXPECT_FALSE(store.LastRowOf(HistoryList::Metrics, Gbk("连衣裙"), Gbk("碎花连衣裙")));

    // Through the program's log, which answers a damaged file's fault once and reads nothing.
    HistoryLog log;
    log.UseFile(folder.Write("damaged.sqlite3", std::string(4096, 'x')), OpenHistoryStore);
    std::optional<HistoryRow> row = expected;
    EXPECT_EQ(log.LastRow(HistoryList::Ranking, Gbk("连衣裙"), Gbk("碎花连衣裙"), row),
              HistoryFault::Damaged);
    EXPECT_FALSE(row);
    EXPECT_FALSE(log.Enabled());
}

TEST(HistoryStoreTest, RowsRecordedSurviveAProgramThatDiesInTheMiddleOfARun) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    // A child process records two rows and is killed, closing nothing, as a crash would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HistoryStore store(file);
        store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3"));
        store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:01", "连衣裙", "4"));
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    HistoryStore reopened(file);
    ASSERT_EQ(reopened.Fault(), HistoryFault::None);
    const auto rows = reopened.RowsOf(HistoryList::Ranking, Gbk("连衣裙"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].figures[1], "3");
    EXPECT_EQ(rows[1].figures[1], "4");
}

TEST(HistoryStoreTest, TwoProgramsRecordingIntoTheFileAtOnceBothKeepEveryRow) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    constexpr int kRows = 100;
    const std::string keywords[] = {"连衣裙", "半身裙"};
    // Both are held at a gate until both are there, then make the file on first use and record
    // as fast as they can, so that each one's inserts meet the other's locks.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (const std::string& keyword : keywords) {
        std::vector<HistoryRow> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back(RankRow("2024-05-20 09:00:00", keyword, std::to_string(i)));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(gate[1]);
            char byte;
            (void)!read(gate[0], &byte, 1); // returns once the gate's writing end is closed
            HistoryStore store(file);
            int failed = store.Fault() != HistoryFault::None;
            for (const HistoryRow& row : rows)
                failed += store.Record(HistoryList::Ranking, row) != HistoryFault::None;
            _exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a program met a fault opening the file or recording a row";
    }

    HistoryStore store(file);
    ASSERT_EQ(store.Fault(), HistoryFault::None);
    for (const std::string& keyword : keywords) {
        SCOPED_TRACE(keyword);
        const auto rows = store.RowsOf(HistoryList::Ranking, Gbk(keyword));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
        for (int i = 0; i < kRows; ++i)
            ASSERT_EQ(rows[static_cast<std::size_t>(i)].figures[1], std::to_string(i));
    }
}

TEST(HistoryStoreTest, AnOlderFileKeepsItsRowsWhenBroughtUpToTheSchema) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string older; // what makes the current schema into the older one
    } cases[] = {
        {"version 1", "DROP TABLE bid_changes; PRAGMA user_version = 1"},
        // Version 2 had a table of the side files an earlier way of recording took in.
        {"version 2",
         "DROP TABLE bid_changes; CREATE TABLE folded_journals (name TEXT PRIMARY KEY); INSERT "
         "INTO folded_journals VALUES ('rows-1'); PRAGMA user_version = 2"},
        // Version 3 kept no bid changes.
        {"version 3", "DROP TABLE bid_changes; PRAGMA user_version = 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.Path(std::string(c.name) + ".sqlite3");
        {
            HistoryStore store(file);
            store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3"));
        }
        {
            SqliteDatabase db(file, 0);
            ASSERT_EQ(db.Execute(c.older), SQLITE_OK);
        }
        HistoryStore store(file);
        ASSERT_EQ(store.Fault(), HistoryFault::None) << store.FaultDetail();
        EXPECT_EQ(Pragma(file, "user_version"), kHistorySchemaVersion);
        EXPECT_FALSE(HasTable(file, "folded_journals"));
        ASSERT_EQ(store.Record(HistoryList::Ranking, RankRow("2024-05-21 09:00:00", "连衣裙", "2")),
                  HistoryFault::None);
        const auto rows = store.RowsOf(HistoryList::Ranking, Gbk("连衣裙"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].figures[1], "3");
        // Bid changes are kept from now on.
        BidChange change;
        change.recordedAt = "2024-05-21 09:00:00";
        change.source = Gbk("更新出价");
        change.keywordId = "11";
        change.keyword = Gbk("连衣裙");
        change.oldBidFen = 120;
        change.newBidFen = 150;
        ASSERT_EQ(store.RecordBidChange(change), HistoryFault::None);
        EXPECT_EQ(store.BidChangesOf(Gbk("连衣裙")), std::vector<BidChange>{change});
    }
}

TEST(HistoryStoreTest, FaultsOfFilesItCannotUse) {
    TempFolder folder;
    const std::string locked = folder.Path("locked.sqlite3");
    { HistoryStore made(locked); }
    SqliteDatabase holder(locked, 0);
    ASSERT_EQ(holder.Execute("BEGIN EXCLUSIVE"), SQLITE_OK);
    // A file of another tool's, not in WAL mode, that it is writing: it can be read, but not
    // switched to WAL.
    const std::string writing = folder.Path("writing.sqlite3");
    SqliteDatabase writer(writing, 0);
    ASSERT_EQ(writer.Execute("CREATE TABLE t (x); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)"),
              SQLITE_OK);

    const std::string newer = folder.Path("newer.sqlite3");
    {
        SqliteDatabase db(newer, 0);
        ASSERT_EQ(db.Execute("PRAGMA user_version = 99"), SQLITE_OK);
    }
    std::filesystem::create_directories(folder.Path("a-folder"));

    const struct {
        const char* name;
        std::string file;
        HistoryFault fault;
    } cases[] = {
        {"not a database", folder.Write("damaged.sqlite3", std::string(4096, 'x')),
         HistoryFault::Damaged},
        // Opened, but a row waits for the lock in vain.
        {"held by another program", locked, HistoryFault::Locked},
        {"being written by another program before it was ever used", writing, HistoryFault::Locked},
        {"made by a newer program", newer, HistoryFault::Newer},
        {"a folder in its place", folder.Path("a-folder"), HistoryFault::Unusable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryStore store(c.file);
        HistoryFault met = store.Fault();
        if (met == HistoryFault::None)
            met = store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3"));
        EXPECT_EQ(met, c.fault);
        if (store.Fault() != HistoryFault::None) {
            // A store that could not open reads nothing either.
            HistoryFault readFault = HistoryFault::None;
            EXPECT_TRUE(store.RowsOf(HistoryList::Ranking, Gbk("连衣裙"), &readFault).empty());
            EXPECT_EQ(readFault, store.Fault());
        }
    }
    // The damaged file is left as it was: nothing was written over it.
    EXPECT_EQ(FileBytes(folder.Path("damaged.sqlite3")), std::string(4096, 'x'));
}

} // namespace
} // namespace dalmiro::test
