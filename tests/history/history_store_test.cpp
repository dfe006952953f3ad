// The keyword history's store on real files: a new, empty or older file brought up to the
// schema, rows read back as recorded, each journal taken in exactly once (also when a program
// died on the way, or another one is still writing), and the faults of a damaged, locked or
// newer file.
#include "history/history_store.h"

#include "support/list_commands_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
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

std::int64_t RowCount(const std::string& file, const std::string& table = "ranking_rows") {
    SqliteDatabase db(file, 0);
    return db.QueryInteger("SELECT count(*) FROM " + table).value_or(-1);
}

std::vector<std::string> Journals(const std::string& file) {
    return JournalPaths(file + ".rows-");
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
    // It died writing a third row: the line stops short, in the journal's unused room.
    const std::vector<std::string> journals = Journals(file);
    ASSERT_EQ(journals.size(), 1u);
    {
        std::fstream journal(journals[0], std::ios::in | std::ios::out | std::ios::binary);
        const std::size_t unused = FileBytes(journals[0]).find('\0');
        ASSERT_NE(unused, std::string::npos) << "the journal has room after its lines";
        journal.seekp(static_cast<std::streamoff>(unused));
        journal << "R1\t2024-05-20 09:00:02\t";
        ASSERT_TRUE(journal);
    }

    HistoryStore reopened(file);
    ASSERT_EQ(reopened.Fault(), HistoryFault::None);
    const auto rows = reopened.RowsOf(HistoryList::Ranking, Gbk("连衣裙"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].figures[1], "4");
    EXPECT_TRUE(Journals(file).empty());
}

TEST(HistoryStoreTest, RowsWaitInTheJournalUntilTheStoreFoldsThem) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    auto store = std::make_unique<HistoryStore>(file);
    ASSERT_EQ(store->Fault(), HistoryFault::None);
    for (const char* rank : {"3", "2", "1"})
        ASSERT_EQ(
            store->Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", rank)),
            HistoryFault::None);
    EXPECT_EQ(Journals(file).size(), 1u);
    EXPECT_EQ(RowCount(file), 0);

    // Reading folds the journal first, in one go, and deletes it.
    const auto rows = store->RowsOf(HistoryList::Ranking, Gbk("连衣裙"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].figures[1], "1");
    EXPECT_EQ(RowCount(file), 3);
    EXPECT_TRUE(Journals(file).empty());

    // Closing folds what came after.
    ASSERT_EQ(store->Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:01", "连衣裙", "4")),
              HistoryFault::None);
    store.reset();
    EXPECT_EQ(RowCount(file), 4);
    EXPECT_TRUE(Journals(file).empty());
}

TEST(HistoryStoreTest, AFullJournalIsFoldedAndARowBiggerThanAJournalIsKept) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    HistoryStore store(file);
    // Enough rows to fill several journals.
    const std::string keyword(100, 'k');
    int recorded = 0;
    for (std::size_t bytes = 0; bytes < 3 * kJournalBytes; bytes += 200, ++recorded)
        ASSERT_EQ(store.Record(HistoryList::Ranking,
                               RankRow("2024-05-20 09:00:00", keyword, std::to_string(recorded))),
                  HistoryFault::None);
    EXPECT_GE(RowCount(file), 2 * kJournalBytes / 400);
    EXPECT_EQ(Journals(file).size(), 1u);

    const std::string huge(kJournalBytes + 1000, 'h');
    ASSERT_EQ(store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:01", huge, "1")),
              HistoryFault::None);
    const auto rows = store.RowsOf(HistoryList::Ranking, Gbk(keyword));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(recorded));
    for (int i = 0; i < recorded; ++i)
        ASSERT_EQ(rows[static_cast<std::size_t>(i)].figures[1], std::to_string(i));
    EXPECT_EQ(store.RowsOf(HistoryList::Ranking, huge).size(), 1u);
}

TEST(HistoryStoreTest, AnotherProgramsJournalIsReadButNotTakenWhileItRuns) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    auto writer = std::make_unique<HistoryStore>(file);
    ASSERT_EQ(writer->Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
              HistoryFault::None);
    const std::vector<std::string> journal = Journals(file);
    ASSERT_EQ(journal.size(), 1u);

    // A second store (another instance of the program) leaves the journal to its writer, yet
    // sees its rows.
    HistoryStore reader(file);
    ASSERT_EQ(reader.Fault(), HistoryFault::None);
    EXPECT_EQ(Journals(file), journal);
    ASSERT_EQ(reader.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:01", "连衣裙", "2")),
              HistoryFault::None);
    auto rows = reader.RowsOf(HistoryList::Ranking, Gbk("连衣裙"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].figures[1], "3");
    EXPECT_EQ(rows[1].figures[1], "2");
    // Reading folded the reader's own journal and left the writer's where it was.
    EXPECT_EQ(Journals(file), journal);

    // Once the writer has folded its journal, every row is there once.
    writer.reset();
    EXPECT_TRUE(Journals(file).empty());
    rows = reader.RowsOf(HistoryList::Ranking, Gbk("连衣裙"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].figures[1], "3");
}

TEST(HistoryStoreTest, AJournalTakenInBeforeAProgramDiedIsNotTakenInTwice) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    std::string journal;
    std::string bytes;
    {
        HistoryStore store(file);
        store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3"));
        journal = Journals(file).at(0);
        bytes = FileBytes(journal);
    }
    // The program died after its transaction, before deleting the journal: the file is back.
    folder.Write(std::filesystem::path(journal).filename().string(), bytes);
    ASSERT_EQ(Journals(file).size(), 1u);

    HistoryStore reopened(file);
    ASSERT_EQ(reopened.Fault(), HistoryFault::None);
    EXPECT_EQ(reopened.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).size(), 1u);
    EXPECT_TRUE(Journals(file).empty());
    // With its file gone, the database forgets the journal's name: names do not pile up.
    EXPECT_EQ(RowCount(file, "folded_journals"), 0);
}

TEST(HistoryStoreTest, AJournalAProgramDiedMakingIsDeletedAndOneBeingMadeIsNot) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    const std::string died = folder.Write(".making-history.sqlite3.rows-1-2-0", "");
    const std::string making = folder.Write(".making-history.sqlite3.rows-1-3-0", "");
    const int held = open(making.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    HistoryStore store(file);
    ASSERT_EQ(store.Fault(), HistoryFault::None);
    EXPECT_FALSE(std::filesystem::exists(died));
    EXPECT_TRUE(std::filesystem::exists(making));
    close(held);
}

TEST(HistoryStoreTest, AnOlderFileKeepsItsRowsWhenBroughtUpToTheSchema) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    {
        HistoryStore store(file);
        store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3"));
    }
    {
        // The first schema had no record of the journals taken in.
        SqliteDatabase db(file, 0);
        ASSERT_EQ(db.Execute("DROP TABLE folded_journals; PRAGMA user_version = 1"), SQLITE_OK);
    }
    HistoryStore store(file);
    ASSERT_EQ(store.Fault(), HistoryFault::None) << store.FaultDetail();
    EXPECT_EQ(Pragma(file, "user_version"), kHistorySchemaVersion);
    ASSERT_EQ(store.Record(HistoryList::Ranking, RankRow("2024-05-21 09:00:00", "连衣裙", "2")),
              HistoryFault::None);
    EXPECT_EQ(store.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).size(), 2u);
}

TEST(HistoryStoreTest, RowsRecordedWhileAnotherProgramLocksTheFileAreKeptForLater) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    // Two stores opened before the lock is taken: one folds when read, one when its journal is
    // full.
    auto reading = std::make_unique<HistoryStore>(file);
    auto filling = std::make_unique<HistoryStore>(file);
    ASSERT_EQ(reading->Fault(), HistoryFault::None);
    ASSERT_EQ(filling->Fault(), HistoryFault::None);
    int recorded = 0;
    {
        SqliteDatabase holder(file, 0);
        ASSERT_EQ(holder.Execute("BEGIN EXCLUSIVE"), SQLITE_OK);
        // Recording goes on into the journal; folding it meets the lock.
        EXPECT_EQ(
            reading->Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
            HistoryFault::None);
        HistoryFault fault = HistoryFault::None;
        EXPECT_TRUE(reading->RowsOf(HistoryList::Ranking, Gbk("连衣裙"), &fault).empty());
        EXPECT_EQ(fault, HistoryFault::Locked);
        EXPECT_EQ(reading->Fault(), HistoryFault::Locked);
        reading.reset();

        // The fold of a full journal fails on the row that did not fit, which is kept too.
        HistoryFault met = HistoryFault::None;
        while (met == HistoryFault::None && recorded < 10000) {
            met = filling->Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:01", "半身裙",
                                                                std::to_string(recorded)));
            ++recorded;
        }
        EXPECT_EQ(met, HistoryFault::Locked);
        EXPECT_GT(recorded, 100);
        filling.reset();
        ASSERT_EQ(holder.Execute("ROLLBACK"), SQLITE_OK);
    }
    // The next program takes the journals in: nothing recorded was lost.
    HistoryStore next(file);
    ASSERT_EQ(next.Fault(), HistoryFault::None);
    EXPECT_EQ(next.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).size(), 1u);
    const auto rows = next.RowsOf(HistoryList::Ranking, Gbk("半身裙"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(recorded));
    EXPECT_EQ(rows.back().figures[1], std::to_string(recorded - 1));
    EXPECT_TRUE(Journals(file).empty());
}

TEST(HistoryStoreTest, AJournalThatCannotBeMadeIsAFault) {
    TempFolder folder;
    const std::string file = folder.Path("gone/history.sqlite3");
    HistoryStore store(file);
    ASSERT_EQ(store.Fault(), HistoryFault::None);
    // The folder goes while the program runs (SQLite keeps its open file).
    std::filesystem::remove_all(folder.Path("gone"));
    EXPECT_EQ(store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
              HistoryFault::Unusable);
    EXPECT_FALSE(store.FaultDetail().empty());
    EXPECT_EQ(store.Record(HistoryList::Ranking, RankRow("2024-05-20 09:00:00", "连衣裙", "3")),
              HistoryFault::Unusable);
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
    EXPECT_EQ(FileBytes(folder.Path("damaged.sqlite3")), std::string(4096, 'x'));
}

} // namespace
} // namespace dalmiro::test
