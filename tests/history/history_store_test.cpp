// The keyword history's store on real files: a new or empty file brought up to the schema, rows
// read back as recorded, and the faults of a damaged, locked or newer file.
#include "history/history_store.h"

#include "support/list_commands_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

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

std::string JournalMode(const std::string& file) {
    SqliteDatabase db(file, 0);
    SqliteStatement statement(db, "PRAGMA journal_mode");
    return statement.Step() == SQLITE_ROW ? statement.ColumnText(0) : "";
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
        EXPECT_EQ(JournalMode(c.file), "wal");
        // Opened again, the schema stays and the row is there.
        HistoryStore again(c.file);
        ASSERT_EQ(again.Fault(), HistoryFault::None);
        EXPECT_EQ(again.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).size(), 1u);
    }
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

TEST(HistoryStoreTest, RowsRecordedSurviveAProgramThatDiesInTheMiddleOfARun) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    // A child process records two rows and ends at once, closing nothing, as a crash would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HistoryStore store(file);
        store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3"));
        store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:01", "连衣裙", "4"));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    HistoryStore reopened(file);
    ASSERT_EQ(reopened.Fault(), HistoryFault::None);
    const auto rows = reopened.RowsOf(HistoryList::Ranking, Gbk("连衣裙"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].figures[1], "4");
}

TEST(HistoryStoreTest, FaultsOfFilesItCannotUse) {
    TempFolder folder;
    const std::string locked = folder.Path("locked.sqlite3");
    { HistoryStore made(locked); }
    SqliteDatabase holder(locked, 0);
    ASSERT_EQ(holder.Execute("BEGIN EXCLUSIVE"), SQLITE_OK);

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
        {"held by another program", locked, HistoryFault::Locked},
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
    std::ifstream damaged(folder.Path("damaged.sqlite3"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(damaged), {}), std::string(4096, 'x'));
}

} // namespace
} // namespace dalmiro::test
