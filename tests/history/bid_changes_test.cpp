// The bid changes in the keyword history's store on real files: read back as recorded, per keyword
// and per latest batch, batch numbers that keep growing, and all of it across a reopen of the
// file (the program restarted).
#include "history/history_store.h"

#include "app/history_log.h"
#include "support/list_commands_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dalmiro::test {
namespace {

BidChange Change(std::string at, std::string source, std::int64_t batch, std::string keywordId,
                 std::string keyword, std::optional<long long> oldFen, long long newFen) {
    return {.recordedAt = std::move(at),
            .source = Gbk(source),
            .batch = batch,
            .campaign = Gbk("夏季连衣裙"),
            .campaignId = "45",
            .adGroupId = "678",
            .keywordId = std::move(keywordId),
            .keyword = Gbk(keyword),
            .oldBidFen = oldFen,
            .newBidFen = newFen};
}

TEST(BidChangesInTheStore, ComeBackAsRecordedPerKeywordOldestFirst) {
    TempFolder folder;
    HistoryStore store(folder.Path("history.sqlite3"));
    ASSERT_EQ(store.Fault(), HistoryFault::None) << store.FaultDetail();
    const BidChange later = Change("2024-05-21 10:00:00", "更新出价", 0, "11", "连衣裙", 120, 150);
    const BidChange earlier =
        Change("2024-05-20 09:00:00", "批量出价", 3, "11", "连衣裙", 100, 120);
    // The same second as `earlier`, from a row that showed no bid, with no campaign shown.
    BidChange sameSecond =
        Change("2024-05-20 09:00:00", "撤销批量出价", 4, "11", "连衣裙", std::nullopt, 100);
    sameSecond.campaign.clear();
    const BidChange other = Change("2024-05-20 09:00:00", "批量出价", 3, "12", "半身裙", 80, 96);
    for (const BidChange* change : {&later, &earlier, &std::as_const(sameSecond), &other})
        ASSERT_EQ(store.RecordBidChange(*change), HistoryFault::None);

    EXPECT_EQ(store.BidChangesOf(Gbk("连衣裙")),
              (std::vector<BidChange>{earlier, sameSecond, later}));
    EXPECT_EQ(store.BidChangesOf(Gbk("半身裙")), std::vector<BidChange>{other});
    EXPECT_TRUE(store.BidChangesOf(Gbk("长裙")).empty());
    // Bid changes are not rows of a list.
    EXPECT_TRUE(store.RowsOf(HistoryList::Ranking, Gbk("连衣裙")).empty());
}

// The latest batch is the one recorded last with a batch number, whatever command made it;
// single updates recorded after it do not hide it. All of it holds for the file opened again.
TEST(BidChangesInTheStore, TheLatestBatchAndTheNextNumberSurviveARestart) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    const BidChange first = Change("2024-05-20 09:00:00", "批量出价", 1, "11", "连衣裙", 100, 120);
    const BidChange batchA = Change("2024-05-20 10:00:00", "批量出价", 2, "11", "连衣裙", 120, 130);
    const BidChange batchB = Change("2024-05-20 10:00:00", "批量出价", 2, "12", "半身裙", 80, 90);
    const BidChange single = Change("2024-05-20 11:00:00", "更新出价", 0, "13", "长裙", 50, 55);
    {
        HistoryStore store(file);
        ASSERT_EQ(store.Fault(), HistoryFault::None) << store.FaultDetail();
        HistoryFault fault = HistoryFault::Damaged;
        EXPECT_TRUE(store.LatestBidBatch(&fault).empty());
        EXPECT_EQ(fault, HistoryFault::None);
        EXPECT_EQ(store.NextBidBatch(&fault), 1);
        EXPECT_EQ(fault, HistoryFault::None);
        // A number handed out is not handed out again, even before anything is recorded with it.
        EXPECT_EQ(store.NextBidBatch(), 2);
        for (const BidChange* change : {&first, &batchA, &batchB, &single})
            ASSERT_EQ(store.RecordBidChange(*change), HistoryFault::None);
        EXPECT_EQ(store.LatestBidBatch(), (std::vector<BidChange>{batchA, batchB}));
    }
    HistoryStore reopened(file);
    ASSERT_EQ(reopened.Fault(), HistoryFault::None) << reopened.FaultDetail();
    EXPECT_EQ(reopened.LatestBidBatch(), (std::vector<BidChange>{batchA, batchB}));
    const std::int64_t undo = reopened.NextBidBatch();
    EXPECT_EQ(undo, 3);
    // An undo is a batch of its own: it becomes the latest.
    const BidChange undone =
        Change("2024-05-20 12:00:00", "撤销批量出价", undo, "12", "半身裙", 90, 80);
    ASSERT_EQ(reopened.RecordBidChange(undone), HistoryFault::None);
    EXPECT_EQ(reopened.LatestBidBatch(), std::vector<BidChange>{undone});
    EXPECT_EQ(reopened.NextBidBatch(), 4);
}

// Another program recording into the same file uses numbers too: the next one is larger than
// every one in the file, not only than this store's own.
TEST(BidChangesInTheStore, NextNumberIsLargerThanAnotherProgramsBatches) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    HistoryStore mine(file);
    HistoryStore theirs(file);
    EXPECT_EQ(mine.NextBidBatch(), 1);
    ASSERT_EQ(theirs.RecordBidChange(
                  Change("2024-05-20 09:00:00", "批量出价", 7, "11", "连衣裙", 100, 120)),
              HistoryFault::None);
    EXPECT_EQ(mine.NextBidBatch(), 8);
}

TEST(BidChangesInTheStore, AStoreThatCouldNotOpenRecordsAndReadsNothing) {
    TempFolder folder;
    HistoryStore store(folder.Write("damaged.sqlite3", std::string(4096, 'x')));
    ASSERT_EQ(store.Fault(), HistoryFault::Damaged);
    EXPECT_EQ(store.RecordBidChange(
                  Change("2024-05-20 09:00:00", "批量出价", 1, "11", "连衣裙", 100, 120)),
              HistoryFault::Damaged);
    HistoryFault fault = HistoryFault::None;
    EXPECT_EQ(store.NextBidBatch(&fault), 0);
    EXPECT_EQ(fault, HistoryFault::Damaged);
    fault = HistoryFault::None;
    EXPECT_TRUE(store.LatestBidBatch(&fault).empty());
    EXPECT_EQ(fault, HistoryFault::Damaged);
    fault = HistoryFault::None;
    EXPECT_TRUE(store.BidChangesOf(Gbk("连衣裙"), &fault).empty());
    EXPECT_EQ(fault, HistoryFault::Damaged);
}

// The program's log hands out batch numbers even when its history is off or fails, so that a
// batch and its undo stay apart; a failing file is told once, by the call that met it.
TEST(BidChangesInTheLog, BatchNumbersWithHistoryOnOffAndFailing) {
    TempFolder folder;
    const std::string good = folder.Path("history.sqlite3");
    {
        HistoryStore earlier(good);
        ASSERT_EQ(earlier.RecordBidChange(
                      Change("2024-05-20 09:00:00", "批量出价", 41, "11", "连衣裙", 100, 120)),
                  HistoryFault::None);
    }
    const struct {
        const char* name;
        std::string file;
        std::optional<HistoryFault> firstFault;
        std::int64_t firstNumber;
    } cases[] = {
        {"history off", "", std::nullopt, 1},
        {"a damaged file", folder.Write("damaged.sqlite3", std::string(4096, 'x')),
         HistoryFault::Damaged, 1},
        {"a file with batches", good, std::nullopt, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryLog log;
        log.UseFile(c.file, OpenHistoryStore);
        std::int64_t batch = 0;
        EXPECT_EQ(log.NextBidBatch(batch), c.firstFault);
        EXPECT_EQ(batch, c.firstNumber);
        EXPECT_EQ(log.NextBidBatch(batch), std::nullopt);
        EXPECT_EQ(batch, c.firstNumber + 1);
        std::vector<BidChange> latest{Change("", "批量出价", 1, "1", "x", 1, 2)};
        EXPECT_EQ(log.LatestBidBatch(latest), std::nullopt);
        EXPECT_EQ(latest.size(), c.file == good ? 1u : 0u);
    }
}

} // namespace
} // namespace dalmiro::test
