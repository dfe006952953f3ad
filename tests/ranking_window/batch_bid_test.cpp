// "批量出价" and "撤销批量出价" through the in-memory windows and the binding table against the
// substitute back office, with the fake clock: the requests the back office receives, their
// pauses, the reloaded list, the closing message and the bid changes kept in the history.
#include "support/back_office_fixture.h"

#include "app/notice_texts.h"
#include "app/runs.h"
#include "client/bid_update.h"
#include "history/history_store.h"
#include "ranking_window/bid_amount.h"
#include "ranking_window/keyword_analysis.h"
#include "ranking_window/ranking_texts.h"
#include "support/fake_clock.h"
#include "support/list_commands_fixture.h"
#include "support/scoped_event_pump.h"

#include <functional>
#include <numeric>

namespace dalmiro::test {
namespace {

namespace notices = notice_texts;
namespace texts = ranking_texts;
using ranking_window::kBatchBidMenu;
using ranking_window::kStopQueryMenu;
using ranking_window::kUndoBatchBidMenu;

// The path of the bid update requests. BidPosts keeps only the received requests with exactly this
// target, so the keyword reloads that follow a batch are never counted as batch requests.
constexpr std::string_view kBidPath = "/bidword/updatePrice.htm";
// 45 rows go out as two full requests of 20 and a short one of 5, so both pauses and a partial
// last request are covered.
constexpr int kKeywords = 45;

// +10 % on every row.
const BidRule kRaiseTenPercent{.way = BidWay::ByPercent, .percentHundredths = 1000};

// The ranking window on an ad group of 45 keywords bid 1.00 元, 1.01 元, ... 1.44 元, with the
// history kept in a file of its own.
class BatchBidTest : public BackOfficeTest {
  protected:
    // Keyword i is bid 100 + i fen, so row 0 is 1.00元 and row 44 is 1.44元. Each request is stamped
    // with the fake clock's elapsed microseconds. ForgetRequests runs last, so the requests made
    // while the window opened are dropped and tests count only their own.
    BatchBidTest() {
        std::vector<sim::SimCampaign> campaigns = sim::GeneratedCampaigns(1, 1, kKeywords);
        std::vector<sim::SimKeyword>& keywords = campaigns[0].items[0].keywords;
        for (std::size_t i = 0; i < keywords.size(); ++i)
            keywords[i].maxPriceFen = 100 + static_cast<long long>(i);
        server.Data().SetCampaigns(campaigns);
        state.history.UseFile(file, OpenHistoryStore);
        OpenRanking(0, 0);
        // The lambda keeps its own copy of the shared_ptr, so the clock stays alive for as long as
        // the server holds the stamp function.
        server.StampRequests([c = clock] { return c->ElapsedMicroseconds(); });
        server.ForgetRequests();
    }

    void SelectAll() {
        // Builds the row indices 0 … n−1 with iota and selects them all at once.
        std::vector<int> rows(static_cast<std::size_t>(ui.ListRowCount(kRankList)));
        std::iota(rows.begin(), rows.end(), 0);
        ui.SelectListRows(kRankList, rows);
    }
    // Selects every row and confirms the rule in the dialog.
    void BatchBid(const BidRule& rule = kRaiseTenPercent) {
        // The dialog's answer is scripted before the menu is chosen, because choosing the menu
        // opens the dialog at once.
        SelectAll();
        ui.ScriptBatchBidAnswer(rule);
        ui.SelectMenu(kBatchBidMenu);
    }
    std::vector<sim::ReceivedRequest> BidPosts() const {
        std::vector<sim::ReceivedRequest> posts;
        for (const sim::ReceivedRequest& request : server.RecentRequests())
            if (request.target == kBidPath)
                posts.push_back(request);
        return posts;
    }
    // Counts how often the URL-encoded `"keywordId"` key appears in a body, which is one per
    // keyword sent. Searching again from at + 1 finds each occurrence exactly once, so a body with
    // 20 keyword entries gives 20.
    static int KeywordsIn(const std::string& body) {
        int count = 0;
        for (auto at = body.find("%22keywordId%22"); at != std::string::npos;
             at = body.find("%22keywordId%22", at + 1))
            ++count;
        return count;
    }
    std::vector<int> KeywordsPerPost() const {
        std::vector<int> counts;
        for (const sim::ReceivedRequest& post : BidPosts())
            counts.push_back(KeywordsIn(post.body));
        return counts;
    }
    // Runs `action` once the back office has received `posts` bid updates.
    void AfterPosts(std::size_t posts, std::function<void()> action) {
        // Tests use this to act between two requests, such as setting a fault or stopping. The
        // condition is rechecked until the count of posts reaches `posts`.
        ui.RunWhen([this, posts] { return BidPosts().size() >= posts; }, std::move(action));
    }
    std::string Id(int row) {
        // The id cell converted to UTF-8, the form the substitute back office looks keywords up
        // by.
        return GbkToUtf8(ui.ListCellText(kRankList, row, rank_columns::kKeywordId));
    }
    Text Keyword(int row) { return ui.ListCellText(kRankList, row, rank_columns::kKeyword); }
    long long Stored(int row) { return server.Data().FindKeyword(Id(row))->maxPriceFen; }
    Text BidCell(int row) { return ui.ListCellText(kRankList, row, rank_columns::kBid); }
    // 1.00 元 + row fen, raised by 10 %, rounded.
    static long long Raised(int row) { return (110 * (100 + row) + 50) / 100; }
    static long long Original(int row) { return 100 + row; }
    // The bid changes of the latest batch, as a new store reads them from the file.
    std::vector<BidChange> LatestBatch() {
        // A second store opened on the same file, so only changes actually written to the file are
        // seen.
        HistoryStore reader(file);
        return reader.LatestBidBatch();
    }
    // "连衣裙、半身裙 等 5 个" for rows [first, last).
    std::string Names(int first, int last) {
        std::string names;
        // At most kMostNamedKeywords rows are named, joined by "、", and the rest are counted. With
        // N as that limit, rows [20, 40) name the first N and add " 等 20−N 个".
        const int named = std::min(last - first, static_cast<int>(texts::kMostNamedKeywords));
        for (int row = first; row < first + named; ++row)
            names += (row > first ? "、" : "") + GbkToUtf8(Keyword(row));
        if (last - first > named)
            names += " 等 " + std::to_string(last - first - named) + " 个";
        return names;
    }

    TempFolder folder;
    // Members initialise in declaration order, so folder must come before file. The constructor
    // body uses both file and clock, which are ready by then.
    std::string file = folder.Path("history.sqlite3");
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ScopedClock scopedClock{clock};
    // For the fixture's lifetime, this pump runs the in-memory windows' pending events.
    ScopedEventPump pump{[this] { ui.ProcessPendingEvents(); }};
};

// The back office is expected to see three posts of 20, 20 and 5 keywords. Their stamps are 0, one
// pause and two pauses, so the pause comes only between requests and never before the first one.
TEST_F(BatchBidTest, FortyFiveKeywordsGoOutAsTwentyTwentyAndFiveAPauseApart) {
    ASSERT_EQ(ui.ListRowCount(kRankList), kKeywords);
    BatchBid();

    ASSERT_EQ(ui.BatchBidQuestions().size(), 1u);
    const BatchBidQuestion asked = ui.BatchBidQuestions()[0];
    EXPECT_EQ(asked.owner, WindowId::Analysis);
    ASSERT_EQ(asked.rows.size(), static_cast<std::size_t>(kKeywords));
    // The dialog lists row 3 with its keyword, id and current bid of 103 fen.
    EXPECT_EQ(asked.rows[3], (BidRuleRow{Keyword(3), Id(3), Original(3), ""}));
    // The first batch opens the dialog on the default rule. The last check in this test shows that
    // the confirmed rule is kept for the next opening.
    EXPECT_EQ(asked.initial, BidRule{});

    EXPECT_EQ(KeywordsPerPost(), (std::vector<int>{20, 20, 5}));
    ASSERT_EQ(BidPosts().size(), 3u);
    const std::int64_t pause = kAnalysisPauseMicroseconds;
    EXPECT_EQ(BidPosts()[0].stamp, 0);
    EXPECT_EQ(BidPosts()[1].stamp, pause);
    EXPECT_EQ(BidPosts()[2].stamp, 2 * pause);
    // The last request's body, keyword by keyword in the order of the rows.
    std::vector<KeywordBid> last;
    for (int row = 40; row < kKeywords; ++row)
        last.push_back({Id(row), Raised(row)});
    // The last request carries rows 40–44 with their raised bids, in row order, built the same way
    // the program builds it.
    EXPECT_EQ(BidPosts()[2].body, BidUpdatesBody(last, state.platform.loginToken,
                                                 std::to_string(state.platform.campaignIds.At(1)),
                                                 state.platform.adGroupIds.At(1)));

    for (int row = 0; row < kKeywords; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Stored(row), Raised(row));
        EXPECT_EQ(BidCell(row), BidYuanText(static_cast<double>(Raised(row)))) << "reloaded";
    }
    // After the reload, the load progress ends full at 45.
    EXPECT_EQ(ui.ProgressMaximum(kKeywordLoadProgress), kKeywords);
    EXPECT_EQ(ui.ProgressPosition(kKeywordLoadProgress), kKeywords);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"已更新 45 个关键词的出价。"});
    EXPECT_EQ(ui.Messages()[0].caption, Gbk("批量出价"));
    EXPECT_TRUE(state.runs.Going().empty());
    EXPECT_EQ(state.analysis.batchBidRule, kRaiseTenPercent) << "the dialog opens on it next";

    // Each change of the batch, in row order, shares the first change's batch number and records
    // the bid from before and after.
    const std::vector<BidChange> batch = LatestBatch();
    ASSERT_EQ(batch.size(), static_cast<std::size_t>(kKeywords));
    for (int row = 0; row < kKeywords; ++row) {
        SCOPED_TRACE(row);
        const BidChange& change = batch[static_cast<std::size_t>(row)];
        EXPECT_EQ(change.source, Gbk("批量出价"));
        EXPECT_EQ(change.batch, batch[0].batch);
        EXPECT_EQ(change.keywordId, Id(row));
        EXPECT_EQ(change.keyword, Keyword(row));
        EXPECT_EQ(change.adGroupId, state.platform.adGroupIds.At(1));
        EXPECT_EQ(change.oldBidFen, Original(row));
        EXPECT_EQ(change.newBidFen, Raised(row));
    }
}

// Rows whose bid would not change, and rows without id or bid, are shown in the dialog but never
// sent.
TEST_F(BatchBidTest, OnlyTheRowsThatChangeAreSent) {
    // Row 1 is already at 9999 fen, so a 10 % raise leaves it unchanged. Reopening the window
    // reloads the list so it shows that bid. The added row has no id or bid. Of the 4 rows in the
    // dialog, only rows 0 and 2 are sent.
    server.Data().SetBid(Id(1), 9999); // at the highest bid already
    ui.CloseWindow(WindowId::Analysis);
    Click(kGetKeywordsButton);
    ui.AddListRow(kRankList, {"46", Gbk("导入的词")});
    ui.SelectListRows(kRankList, {0, 1, 2, kKeywords});
    ui.ScriptBatchBidAnswer(kRaiseTenPercent);
    ui.SelectMenu(kBatchBidMenu);
    ASSERT_EQ(ui.BatchBidQuestions().size(), 1u);
    EXPECT_EQ(ui.BatchBidQuestions()[0].rows.size(), 4u);
    EXPECT_EQ(KeywordsPerPost(), (std::vector<int>{2}));
    EXPECT_EQ(Stored(1), 9999);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"已更新 2 个关键词的出价。"});
}

TEST_F(BatchBidTest, AFailedSecondRequestIsNamedAndTheReloadShowsTheTruth) {
    // The fault is set after the first post and answers only once, so the second request (rows
    // 20–39) fails. The third request is still sent: 25 keywords are updated, the 20 failed ones
    // are named, and only the 25 are kept in the history.
    AfterPosts(1, [&] {
        sim::Fault once = sim::Fault::ErrorStatus(500);
        once.replies = 1;
        server.SetFault(std::string(kBidPath), once);
    });
    BatchBid();

    EXPECT_EQ(KeywordsPerPost(), (std::vector<int>{20, 20, 5}));
    for (int row = 0; row < kKeywords; ++row) {
        SCOPED_TRACE(row);
        const bool failed = row >= 20 && row < 40;
        EXPECT_EQ(Stored(row), failed ? Original(row) : Raised(row));
        EXPECT_EQ(BidCell(row),
                  BidYuanText(static_cast<double>(failed ? Original(row) : Raised(row))));
    }
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"已更新 25 个关键词的出价。\r\n未更新：" +
                                                       Names(20, 40) + "。"});
    EXPECT_EQ(LatestBatch().size(), 25u) << "the keywords of the taken requests";
}

// A request taken whose keyword the reloaded list does not show with the bid sent is not
// counted as updated.
TEST_F(BatchBidTest, AKeywordTheReloadShowsOtherwiseIsNotCountedAsUpdated) {
    // Someone changes the first keyword's bid once the last request went out.
    AfterPosts(3, [&] { server.Data().SetBid(Id(0), 77); });
    // Row 0's bid is changed to 77 after the third post and before the reload. The reload shows
    // 0.77元, so row 0 is named as not updated and 44 are counted.
    BatchBid();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"已更新 44 个关键词的出价。\r\n未更新：" +
                                                       Names(0, 1) + "。"});
    EXPECT_EQ(BidCell(0), Gbk("0.77元"));
}

TEST_F(BatchBidTest, StopAfterTheRequestInHandOrAClosedWindowSendsNothingMore) {
    // Each case acts after the first post. "Stop" sends no more and names the 25 unsent rows. A
    // closed window gives no message. After a sign-out the second request still goes out, and its
    // failure gives the sign-in notice.
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> messages;
    } cases[] = {
        {"停止查询",
         [&] { ui.SelectMenu(kStopQueryMenu); },
         {"已更新 20 个关键词的出价。\r\n已停止，未发送：" + Names(20, 45) + "。"}},
        {"window closed", [&] { ui.CloseWindow(WindowId::Analysis); }, {}},
        {"signed out", [&] { server.SignOutEveryone(); }, {std::string(notices::kSignIn)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The window closed by the previous case is reopened, and earlier requests and messages
        // are left out of the comparison.
        if (!ui.IsWindowOpen(WindowId::Analysis))
            Click(kGetKeywordsButton);
        server.ForgetRequests();
        const std::size_t messages = ui.Messages().size();
        AfterPosts(1, c.act);
        BatchBid();
        EXPECT_EQ(KeywordsPerPost().size(), c.what == std::string("signed out") ? 2u : 1u);
        std::vector<std::string> shown = MessageTexts();
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(messages));
        EXPECT_EQ(shown, c.messages);
        EXPECT_TRUE(state.runs.Going().empty());
    }
}

TEST_F(BatchBidTest, ASecondStartOrAnUndoWhileTheBatchGoesIsRefusedInOneLine) {
    // A second start and an undo during the batch are each refused with the busy line. The
    // question count stays at 1, so the refusal comes before any dialog opens, and the running
    // batch still sends all 45 keywords.
    AfterPosts(1, [&] {
        ui.ScriptBatchBidAnswer(kRaiseTenPercent);
        ui.SelectMenu(kBatchBidMenu);
        ui.SelectMenu(kUndoBatchBidMenu);
    });
    BatchBid();
    const std::string busy = GbkToUtf8(BusyLine({RunKind::BatchBid, false}));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{busy, busy, "已更新 45 个关键词的出价。"}));
    EXPECT_EQ(ui.BatchBidQuestions().size(), 1u);
    EXPECT_EQ(KeywordsPerPost(), (std::vector<int>{20, 20, 5}));
}

TEST_F(BatchBidTest, NothingOpensOrIsSentWithoutRowsIdsAChoiceOrASession) {
    // Each case must be refused with exactly one message before anything is asked. A spoofed id
    // carrying extra query text counts as an invalid back-office value.
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string_view told;
    } cases[] = {
        {"no row", [&] { ui.SelectListRows(kRankList, {}); }, texts::kPickBatchRows},
        {"no id",
         [&] {
             ui.AddListRow(kRankList, {"46", Gbk("导入的词"), Gbk("1元")});
             ui.SelectListRows(kRankList, {kKeywords});
         },
         texts::kRowWithoutKeywordId},
        {"no item", [&] { PickItem(-1); }, notices::kPickItem},
        {"no token", [&] { state.platform.loginToken.clear(); }, notices::kSignIn},
        {"spoofed id",
         [&] { ui.SetListCellText(kRankList, 1, rank_columns::kKeywordId, Id(1) + "&bid=9999"); },
         notices::kBackOfficeValueInvalid},
    };
    const std::string token = state.platform.loginToken;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectAll();
        c.arrange();
        const std::size_t messages = ui.Messages().size();
        ui.SelectMenu(kBatchBidMenu);
        ASSERT_EQ(ui.Messages().size(), messages + 1);
        EXPECT_EQ(MessageTexts().back(), c.told);
        // The item and token are restored after each case, so the next case fails only for its own
        // reason.
        PickItem(0);
        state.platform.loginToken = token;
        ui.SetListCellText(kRankList, 1, rank_columns::kKeywordId, "");
    }
    // The dialog cancelled.
    SelectAll();
    // Cancelling the dialog asks once, then sends nothing and records no batch.
    ui.ScriptBatchBidAnswer(std::nullopt);
    ui.SelectMenu(kBatchBidMenu);
    EXPECT_EQ(ui.BatchBidQuestions().size(), 1u);
    EXPECT_TRUE(BidPosts().empty());
    EXPECT_TRUE(LatestBatch().empty());
}

TEST_F(BatchBidTest, UndoRestoresTheBatchButNotAKeywordChangedSince) {
    BatchBid();
    // Row 7 is changed in the back office after the batch, so the undo leaves it at 300. It
    // restores the other 44 keywords as 20, 20 and 4 after a Yes/No question.
    server.Data().SetBid(Id(7), 300); // changed in the back office since
    server.ForgetRequests();
    ui.ScriptMessageAnswer(MessageAnswer::Yes);
    ui.SelectMenu(kUndoBatchBidMenu);

    const std::vector<std::string> shown = MessageTexts();
    ASSERT_EQ(shown.size(), 3u);
    const std::string leftAlone = "\r\n之后又改过出价、保持不变：" + Names(7, 8) + "。";
    EXPECT_EQ(shown[1], "恢复 44 个关键词在上次批量出价前的出价？" + leftAlone);
    EXPECT_EQ(ui.Messages()[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown[2], "已恢复 44 个关键词的出价。" + leftAlone);
    EXPECT_EQ(KeywordsPerPost(), (std::vector<int>{20, 20, 4}));
    for (int row = 0; row < kKeywords; ++row) {
        SCOPED_TRACE(row);
        const long long expected = row == 7 ? 300 : Original(row);
        EXPECT_EQ(Stored(row), expected);
        EXPECT_EQ(BidCell(row), BidYuanText(static_cast<double>(expected)));
    }
    // The undo is itself recorded as the latest batch. Each of its changes goes from the raised
    // bid back to the original, under the source "撤销批量出价".
    const std::vector<BidChange> undo = LatestBatch();
    ASSERT_EQ(undo.size(), 44u);
    EXPECT_EQ(undo[0].source, Gbk("撤销批量出价"));
    EXPECT_EQ(undo[0].oldBidFen, Raised(0));
    EXPECT_EQ(undo[0].newBidFen, Original(0));

    // The latest batch is the undo: nothing more to take back.
    ui.SelectMenu(kUndoBatchBidMenu);
    EXPECT_EQ(MessageTexts().back(), texts::kNothingToUndo);
    EXPECT_EQ(KeywordsPerPost().size(), 3u);
}

TEST_F(BatchBidTest, UndoAnsweredNoSendsNothing) {
    BatchBid();
    server.ForgetRequests();
    // Answering No leaves row 0 at its raised bid, and nothing is posted.
    ui.ScriptMessageAnswer(MessageAnswer::No);
    ui.SelectMenu(kUndoBatchBidMenu);
    EXPECT_TRUE(BidPosts().empty());
    EXPECT_EQ(Stored(0), Raised(0));
}

TEST_F(BatchBidTest, UndoWorksAfterARestartFromTheHistoryFile) {
    BatchBid();
    // The program starts again: a new store on the same file, the window opened anew.
    state.history.UseFile(file, OpenHistoryStore);
    state.analysis = {};
    ui.CloseWindow(WindowId::Analysis);
    Click(kGetKeywordsButton);
    server.ForgetRequests();
    ui.SelectMenu(kUndoBatchBidMenu);
    EXPECT_EQ(KeywordsPerPost(), (std::vector<int>{20, 20, 5}));
    for (int row = 0; row < kKeywords; ++row)
        EXPECT_EQ(Stored(row), Original(row)) << row;
    EXPECT_EQ(MessageTexts().back(), "已恢复 45 个关键词的出价。");
}

TEST_F(BatchBidTest, NothingToUndoWithoutABatch) {
    for (const bool historyOn : {true, false}) {
        // Without a batch, the undo says there is nothing to undo and posts nothing, both with the
        // history file in use and with an empty path.
        state.history.UseFile(historyOn ? file : std::string(), OpenHistoryStore);
        ui.SelectMenu(kUndoBatchBidMenu);
        EXPECT_EQ(MessageTexts().back(), texts::kNothingToUndo);
    }
    EXPECT_TRUE(BidPosts().empty());
}

} // namespace
} // namespace dalmiro::test
