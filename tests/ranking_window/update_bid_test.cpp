// "更新出价" in the ranking window.
#include "support/canned_back_office_fixture.h"

#include "app/notice_texts.h"
#include "history/history_store.h"
#include "ranking_window/bid_amount.h"
#include "ranking_window/ranking_texts.h"
#include "support/fake_clock.h"
#include "support/list_commands_fixture.h"
#include "support/scoped_event_pump.h"

#include <functional>

namespace dalmiro::test {
namespace {

namespace notices = notice_texts;
namespace texts = ranking_texts;

// Reads the bid column of one ranking row as the list holds it, so comparisons below wrap the
// expected text in Gbk.
Text BidCell(MemoryUi& ui, int row) {
    return ui.ListCellText(kRankList, row, rank_columns::kBid);
}

TEST_F(BackOfficeTest, ANewBidIsSentInFenShownInTheRowAndSeenInTheNextLoad) {
    OpenRanking(0, 0);
    const Text before = BidCell(ui, 1);
    const std::string keywordId =
        GbkToUtf8(ui.ListCellText(kRankList, 1, rank_columns::kKeywordId));

    // The typed 2.355 元 is rounded to the nearest fen, 236, with the half going up; the same value
    // appears below as the cell text 2.36元 and as the back office's stored maxPriceFen.
    UpdateBid(1, "2.355");
    ASSERT_EQ(ui.TextQuestions().size(), 1u);
    // The question is prefilled with the cell's current text minus its trailing 元, so adding the
    // unit back must give the cell unchanged.
    EXPECT_EQ(ui.TextQuestions()[0].initial + Gbk("元"), before) << "prefilled without the unit";
    EXPECT_EQ(BidCell(ui, 1), Gbk("2.36元"));
    ASSERT_EQ(ui.BalloonTips().size(), 1u);
    EXPECT_EQ(ui.BalloonTips()[0].window, ranking_window::kBalloon.window);
    EXPECT_EQ(ui.BalloonTips()[0].control, ranking_window::kBalloon.name);
    EXPECT_EQ(ui.BalloonTips()[0].text, Gbk("已更新出价"));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(server.Data().FindKeyword(keywordId)->maxPriceFen, 236);

    // Closing the window and loading again makes the cell come from the back office's own data
    // rather than from the local edit, so 2.36元 here proves the update was stored.
    ui.CloseWindow(WindowId::Analysis);
    Click(kGetKeywordsButton);
    EXPECT_EQ(BidCell(ui, 1), Gbk("2.36元"));
}

TEST_F(BackOfficeTest, ARefusedUpdateAsksForSigningInAndLeavesTheRow) {
    OpenRanking(0, 0);
    const Text before = BidCell(ui, 0);
    const std::string keywordId =
        GbkToUtf8(ui.ListCellText(kRankList, 0, rank_columns::kKeywordId));
    const long long stored = server.Data().FindKeyword(keywordId)->maxPriceFen;

    // A new session whose token was never fetched (no tab change): the old token is refused.
    server.SignOutEveryone();
    // The client still holds the token of the old session, because a token is only fetched on a
    // tab change, so this first update carries a token the new session refuses.
    server.Data().SetFixedToken("fresh");
    SignIn();
    UpdateBid(0, "3");
    // Signed out altogether.
    server.SignOutEveryone();
    UpdateBid(0, "3");

    // Both refusals, the stale token and the signed-out session, end in the same sign-in notice,
    // and neither touches the row, the balloon or the stored bid.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{std::string(notices::kSignIn),
                                                        std::string(notices::kSignIn)}));
    EXPECT_EQ(BidCell(ui, 0), before);
    EXPECT_TRUE(ui.BalloonTips().empty());
    EXPECT_EQ(server.Data().FindKeyword(keywordId)->maxPriceFen, stored);
}

TEST_F(BackOfficeTest, AFailedUpdateIsReportedAsFailed) {
    OpenRanking(0, 0);
    const Text before = BidCell(ui, 0);
    // The back office's failure answer for a keyword it does not know.
    ui.SetListCellText(kRankList, 0, rank_columns::kKeywordId, "1");
    UpdateBid(0, "3");
    // An error status.
    ui.SetListCellText(kRankList, 1, rank_columns::kKeywordId,
                       ui.ListCellText(kRankList, 2, rank_columns::kKeywordId));
    server.SetFault("/bidword/updatePrice.htm", sim::Fault::ErrorStatus(500));
    UpdateBid(1, "3");
    // No reply at all.
    server.SetFault("/bidword/updatePrice.htm", sim::Fault::Reset());
    UpdateBid(1, "3");

    // The three kinds of failure, a failure reply, an error status and no reply, are all told with
    // the one kBidFailed text.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>(3, std::string(texts::kBidFailed)));
    EXPECT_EQ(BidCell(ui, 0), before);
    EXPECT_NE(BidCell(ui, 1), Gbk("3元"));
    EXPECT_TRUE(ui.BalloonTips().empty());
}

// A keyword id that the back office's list gave with a field of its own in it reaches the row as
// it was given, and the bid update refuses to send it.
TEST_F(BackOfficeTest, ASpoofedKeywordIdFromTheListIsNeverSent) {
    // The campaigns are copied, edited and written back whole, so the back office's next list
    // answer carries the altered id.
    std::vector<sim::SimCampaign> campaigns = server.Data().Campaigns();
    sim::SimKeyword& spoofed = campaigns[0].items[0].keywords[1];
    const std::string realId = spoofed.keywordId;
    const long long stored = spoofed.maxPriceFen;
    spoofed.keywordId = realId + "&bid=9999";
    server.Data().SetCampaigns(campaigns);
    OpenRanking(0, 0);
    // The id reaches the row exactly as the list gave it; the check happens later, when the update
    // is chosen.
    ASSERT_EQ(ui.ListCellText(kRankList, 1, rank_columns::kKeywordId), realId + "&bid=9999");
    const Text before = BidCell(ui, 1);

    // Clearing the request log first lets the empty check below show that the update itself sent
    // nothing.
    server.ForgetRequests();
    UpdateBid(1, "0.5");
    EXPECT_TRUE(server.RecentRequests().empty());
    EXPECT_TRUE(ui.TextQuestions().empty()) << "told before being asked for a bid";
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{std::string(notices::kBackOfficeValueInvalid)});
    EXPECT_EQ(BidCell(ui, 1), before);
    EXPECT_TRUE(ui.BalloonTips().empty());
    // The keyword is looked up under the altered id it now has in the back office, and its stored
    // bid is still the one read before the change.
    EXPECT_EQ(server.Data().FindKeyword(spoofed.keywordId)->maxPriceFen, stored);
}

// A ranking row for keyword 123 of ad group 678 in campaign 45, as a load would leave it, with
// the page token of a signed-in merchant.
class CannedBidTest : public CannedBackOfficeTest {
  protected:
    // Fills in the platform state a load would leave: a login token, campaign id 45 and ad group
    // id "678", both of which reappear in the update body's referer.
    CannedBidTest() {
        state.platform.loginToken = "tk";
        state.platform.campaignIds.Set(1, 45);
        state.platform.adGroupIds.Set(1, "678");
        ui.ComboInsertItem(kCampaignCombo, 0, Gbk("计划"));
        ui.ComboInsertItem(kItemCombo, 0, Gbk("宝贝"));
        PickCampaign(0);
        PickItem(0);
        // Answering the list with an empty array keeps the window's own load from adding rows, so
        // the single row added below is the whole list.
        canned.Answer("/bidword/list.htm", {"[]"}); // the window's own load finds nothing
        ui.OpenWindow(WindowId::Analysis);
        // The row has ten columns: the keyword 连衣裙 second, its bid 0.35元 third and its keyword id
        // 123 last.
        ui.AddListRow(kRankList,
                      {"1", Gbk("连衣裙"), Gbk("0.35元"), "", "", "", "", "", "", "123"});
        // By default each update is answered with success; single tests replace this answer to
        // provoke failures.
        canned.Answer("/bidword/updatePrice.htm", {R"({"success":true,"code":"200"})"});
    }

    // Keeps only the update requests out of everything the canned server saw, in the order they
    // were sent.
    std::vector<CannedRequest> BidPosts() const {
        std::vector<CannedRequest> posts;
        for (const CannedRequest& request : canned.Requests())
            if (request.target == "/bidword/updatePrice.htm")
                posts.push_back(request);
        return posts;
    }
};

TEST_F(CannedBidTest, TheBodyCarriesTheBidInFenAndTheTokenAsItStands) {
    // The token holds '+' and '/', which appear unescaped at the end of the body below while the
    // keywords JSON and the referer are percent-encoded.
    state.platform.loginToken = "t+k/9";
    UpdateBid(0, "1.2");
    ASSERT_EQ(BidPosts().size(), 1u);
    const CannedRequest sent = BidPosts()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/bidword/updatePrice.htm");
    // 1.2 元 goes out as maxPrice 120 fen inside a one-element JSON list, with isDefaultPrice 0,
    // after which come the fixed fields, the token and the referer built from campaign 45 and ad
    // group 678.
    EXPECT_EQ(sent.body,
              "keywords=%5B%7B%22keywordId%22%3A%22123%22%2C%22maxPrice%22%3A120%2C"
              "%22isDefaultPrice%22%3A0%7D%5D&sla=json&isAjaxRequest=true&token=t+k/9"
              "&_referer=%2Fcampaigns%2Fstandards%2Fadgroups%2Fitems%2Fdetail%3Ftab%3Dbidword"
              "%26campaignId%3D45%26adGroupId%3D678");
    EXPECT_EQ(BidCell(ui, 0), Gbk("1.2元"));
}

TEST_F(CannedBidTest, TheQuestionNamesTheKeywordAndTheRangeEndsAreTaken) {
    // From 0.05 元 to 99.99 元 is a jump, taken with the question's default answer ("是").
    for (const char* typed : {"0.05", "0.045", "99.99", "99.994"})
        UpdateBid(0, typed);
    ASSERT_EQ(ui.TextQuestions().size(), 4u);
    EXPECT_EQ(ui.TextQuestions()[0].prompt, Gbk("「连衣裙」的新出价（元，0.05～99.99）："));
    EXPECT_EQ(ui.TextQuestions()[0].caption, Gbk("更新出价"));
    EXPECT_EQ(ui.TextQuestions()[0].owner, WindowId::Analysis);
    ASSERT_EQ(BidPosts().size(), 4u);
    // 0.045 rounds up to 5 fen, the lowest bid taken, and 99.994 rounds down to 9999 fen, the
    // highest; both ends are sent.
    const long long sentFen[] = {5, 5, 9999, 9999};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(BidPosts()[i].body.find("%22maxPrice%22%3A" + std::to_string(sentFen[i]) + "%2C"),
                  std::string::npos)
            << i;
    // The last bid sent, 99.99 元, is the one the row shows.
    EXPECT_EQ(BidCell(ui, 0), Gbk("99.99元"));
}

// A bid more than three times the current one and at least 1 元 is asked about once; "否" sends
// nothing and leaves the row.
TEST_F(CannedBidTest, AJumpInTheBidIsSentOnlyAfterYes) {
    ui.AddListRow(kRankList, {"2", Gbk("半身裙"), Gbk("0.2元"), "", "", "", "", "", "", "456"});
    ui.AddListRow(kRankList, {"3", Gbk("外套"), "", "", "", "", "", "", "", "789"});
    const struct {
        int row;
        const char* typed;
        const char* question; // nullptr: none asked
        MessageAnswer answer;
        bool sent;
    } cases[] = {
        {0, "35", "确定把「连衣裙」的出价从 0.35元 改为 35元？", MessageAnswer::No, false},
        {0, "35", "确定把「连衣裙」的出价从 0.35元 改为 35元？", MessageAnswer::Yes, true},
        {0, "1.05", nullptr, {}, true}, // three times 0.35 元: no jump
        {0, "1.06", "确定把「连衣裙」的出价从 0.35元 改为 1.06元？", MessageAnswer::No, false},
        {1, "0.99", nullptr, {}, true}, // five times 0.2 元, but under 1 元
        {1, "1", "确定把「半身裙」的出价从 0.2元 改为 1元？", MessageAnswer::No, false},
        {2, "0.8", nullptr, {}, true}, // no current bid shown: under 1 元 is no jump
        {2, "1.5", "确定把「外套」的出价改为 1.5元？", MessageAnswer::No, false},
    };
    // Each case starts from the same three bids, because a sent case changes its row's cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in row " + std::to_string(c.row));
        // Row 2's bid is emptied so its cases run with no current bid; the question for it then
        // has no "从" part.
        ui.SetListCellText(kRankList, 0, rank_columns::kBid, Gbk("0.35元"));
        ui.SetListCellText(kRankList, 1, rank_columns::kBid, Gbk("0.2元"));
        ui.SetListCellText(kRankList, 2, rank_columns::kBid, "");
        const Text before = BidCell(ui, c.row);
        const std::size_t messages = ui.Messages().size();
        const std::size_t posts = BidPosts().size();
        // An answer is scripted only when a question is expected, so a scripted answer never
        // carries over to a later case.
        if (c.question)
            ui.ScriptMessageAnswer(c.answer);
        UpdateBid(c.row, c.typed);
        if (c.question) {
            ASSERT_EQ(ui.Messages().size(), messages + 1);
            const ShownMessage asked = ui.Messages().back();
            EXPECT_EQ(GbkToUtf8(asked.text), c.question);
            EXPECT_EQ(asked.caption, Gbk("更新出价"));
            EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
            EXPECT_EQ(asked.icon, MessageIcon::Question);
            EXPECT_EQ(asked.owner, WindowId::Analysis);
        } else {
            EXPECT_EQ(ui.Messages().size(), messages);
        }
        EXPECT_EQ(BidPosts().size(), posts + (c.sent ? 1 : 0));
        // A sent case shows the typed bid as the fen parser and the yuan formatter turn it into;
        // an unsent case keeps the cell's earlier text.
        EXPECT_EQ(BidCell(ui, c.row), c.sent ? BidYuanText(*ParseBidFen(c.typed)) : before);
    }
}

// With several rows selected, the bid changes the row the merchant clicked last (the one under
// the right click), and the question names its keyword.
TEST_F(CannedBidTest, WithSeveralRowsSelectedTheClickedRowIsNamedAndChanged) {
    ui.AddListRow(kRankList, {"2", Gbk("半身裙"), Gbk("0.5元"), "", "", "", "", "", "", "456"});
    ui.AddListRow(kRankList, {"3", Gbk("外套"), Gbk("0.6元"), "", "", "", "", "", "", "789"});
    // The last argument marks row 1 as the clicked row among the three selected; the prompt, the
    // prefilled 0.5 and the keyword id 456 in the body all come from that row.
    ui.SelectListRows(kRankList, {0, 1, 2}, 1);
    ui.ScriptTextAnswer(Gbk("0.7"));
    ui.SelectMenu(kUpdateBidMenu);
    ASSERT_EQ(ui.TextQuestions().size(), 1u);
    EXPECT_EQ(ui.TextQuestions()[0].prompt, Gbk("「半身裙」的新出价（元，0.05～99.99）："));
    EXPECT_EQ(ui.TextQuestions()[0].initial, "0.5");
    ASSERT_EQ(BidPosts().size(), 1u);
    EXPECT_NE(BidPosts()[0].body.find("%22keywordId%22%3A%22456%22"), std::string::npos);
    // Rows 0 and 2, though selected, keep their bids.
    EXPECT_EQ(BidCell(ui, 0), Gbk("0.35元"));
    EXPECT_EQ(BidCell(ui, 1), Gbk("0.7元"));
    EXPECT_EQ(BidCell(ui, 2), Gbk("0.6元"));
}

TEST_F(CannedBidTest, ARefusedTokenAsksForSigningInAndLeavesTheRow) {
    // A failure answer with a code of its own is told as a failed bid, even though the update was
    // sent.
    canned.Answer("/bidword/updatePrice.htm", {R"({"success":false,"code":"602","msg":"x"})"});
    UpdateBid(0, "1");
    EXPECT_EQ(BidPosts().size(), 1u);
    // A refusal the back office gives with a code of its own is no sign of a sign-in problem.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(texts::kBidFailed)});
    // This refusal has no code and speaks of the token, and it is told as a request to sign in; in
    // both cases the row keeps 0.35元.
    canned.Answer("/bidword/updatePrice.htm", {R"({"success":false,"msg":"token无效"})"});
    UpdateBid(0, "1");
    EXPECT_EQ(MessageTexts().back(), notices::kSignIn);
    EXPECT_EQ(BidCell(ui, 0), Gbk("0.35元"));
}

TEST_F(CannedBidTest, NothingIsSentWithoutARowAPlainIdAChoiceAPlainTokenOrABidInRange) {
    const auto noRow = [&] { ui.SelectListRows(kRankList, {}); };
    const auto rowWithoutId = [&] {
        ui.AddListRow(kRankList, {"2", Gbk("导入的词")});
        ui.SelectListRows(kRankList, {1});
    };
    const auto noItem = [&] { PickItem(-1); };
    const auto noCampaign = [&] { PickCampaign(-1); };
    // No tab change after signing in: the token fetched last was empty.
    const auto noToken = [&] { state.platform.loginToken.clear(); };
    // A keyword id or token that would add a field of its own to the body.
    const auto spoofedId = [&] {
        ui.AddListRow(kRankList,
                      {"2", Gbk("半身裙"), Gbk("0.5元"), "", "", "", "", "", "", "123&bid=9999"});
        ui.SelectListRows(kRankList, {1});
    };
    // A token with '&' in it would add a field to the body, since the token goes out unescaped.
    const auto spoofedToken = [&] { state.platform.loginToken = "tk&maxPrice=9999"; };
    const struct {
        std::function<void()> arrange;
        bool asked; // whether the bid question comes up
        std::optional<std::string> typed;
        std::optional<std::string_view> told;
    } cases[] = {
        {noRow, false, {}, texts::kPickKeywordRow},
        {rowWithoutId, false, {}, texts::kRowWithoutKeywordId},
        {noItem, false, {}, notices::kPickItem},
        {noCampaign, false, {}, notices::kPickCampaign},
        {noToken, false, {}, notices::kSignIn},
        {spoofedId, false, {}, notices::kBackOfficeValueInvalid},
        {spoofedToken, false, {}, notices::kBackOfficeValueInvalid},
        {{}, true, "0", texts::kBidOutOfRange},
        {{}, true, "0.004", texts::kBidOutOfRange},
        {{}, true, "0.04", texts::kBidOutOfRange},
        {{}, true, "0.0449", texts::kBidOutOfRange},
        {{}, true, "99.995", texts::kBidOutOfRange},
        {{}, true, "100", texts::kBidOutOfRange},
        {{}, true, "99999.99", texts::kBidOutOfRange},
        {{}, true, "-1", texts::kBidOutOfRange},
        {{}, true, "abc", texts::kBidOutOfRange},
        {{}, true, "", texts::kBidOutOfRange},
        {{}, true, std::nullopt, std::nullopt}, // the question was cancelled
    };
    // Each case first restores a chosen campaign and item, a plain token and a single selected
    // row, undoing what the previous case's arrange changed.
    for (const auto& c : cases) {
        PickCampaign(0);
        PickItem(0);
        state.platform.loginToken = "tk";
        // Removes the extra row a previous rowWithoutId or spoofedId case added, so row 1 never
        // carries over.
        if (ui.ListRowCount(kRankList) > 1)
            ui.ListDeleteRow(kRankList, 1);
        ui.SelectListRows(kRankList, {0});
        if (c.arrange)
            c.arrange();
        if (c.asked)
            ui.ScriptTextAnswer(c.typed ? std::optional<Text>(Gbk(*c.typed)) : std::nullopt);
        const std::size_t messages = ui.Messages().size();
        const std::size_t questions = ui.TextQuestions().size();
        ui.SelectMenu(kUpdateBidMenu);
        // The bid question comes up only when every check on the row, the choices and the token
        // has passed; range errors are told after it has been answered.
        EXPECT_EQ(ui.TextQuestions().size(), questions + (c.asked ? 1 : 0));
        if (c.told) {
            ASSERT_EQ(ui.Messages().size(), messages + 1) << *c.told;
            EXPECT_EQ(MessageTexts().back(), *c.told);
        } else {
            EXPECT_EQ(ui.Messages().size(), messages);
        }
    }
    // The out-of-range cases show the bounds: 0.0449 rounds to 4 fen and 99.995 to 10000 fen,
    // outside the 5 to 9999 fen that are taken.
    EXPECT_TRUE(BidPosts().empty());
    EXPECT_EQ(BidCell(ui, 0), Gbk("0.35元"));
    EXPECT_TRUE(ui.BalloonTips().empty());
}

TEST_F(CannedBidTest, TheNewBidLandsInTheKeywordsRowEvenIfTheListWasSortedMeanwhile) {
    ui.AddListRow(kRankList, {"2", Gbk("半身裙"), Gbk("0.5元"), "", "", "", "", "", "", "456"});
    // Events run while the request is under way; a sort swaps the two rows then.
    const ScopedEventPump pump([&] { ui.ProcessPendingEvents(); });
    // The posted action swaps every column of rows 0 and 1, as a sort would, after the update has
    // read row 0.
    ui.Post([&] {
        const auto rows = RankRows();
        for (int column = 0; column < static_cast<int>(rows[0].size()); ++column) {
            ui.SetListCellText(kRankList, 0, column, rows[1][column]);
            ui.SetListCellText(kRankList, 1, column, rows[0][column]);
        }
    });
    // The update was chosen on keyword 123 in row 0; after the swap that keyword sits in row 1,
    // where the new bid lands, while row 0 keeps keyword 456's 0.5元.
    UpdateBid(0, "0.9");
    EXPECT_EQ(ui.QueuedActionCount(), 0) << "the sort ran during the request";
    EXPECT_EQ(BidCell(ui, 0), Gbk("0.5元"));
    EXPECT_EQ(BidCell(ui, 1), Gbk("0.9元"));
}

TEST_F(CannedBidTest, ChosenAgainWhileItsRequestGoesItSaysSoInOneLine) {
    const ScopedEventPump pump([&] { ui.ProcessPendingEvents(); });
    // The posted update runs while the first one's request is under way and is turned away with a
    // busy line instead of sending a second request.
    ui.Post([&] { UpdateBid(0, "5"); });
    UpdateBid(0, "0.9");
    EXPECT_EQ(ui.QueuedActionCount(), 0) << "chosen again during the request";
    EXPECT_EQ(BidPosts().size(), 1u);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{GbkToUtf8(BusyLine({RunKind::BidUpdate, false}))});
    // The first update still completes: its bid shows and its balloon appears once.
    EXPECT_EQ(BidCell(ui, 0), Gbk("0.9元"));
    EXPECT_EQ(ui.BalloonTips().size(), 1u);
}

TEST_F(CannedBidTest, AWindowClosedWhileItsRequestGoesHearsNothingMore) {
    const struct {
        WindowId closed;
        int quits;
    } cases[] = {
        {WindowId::Analysis, 0}, {WindowId::Main, 1}, // the program ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WindowName(c.closed));
        // The windows, the row and the choices are set up again for each case, because the
        // previous case closed one of the windows.
        ui.OpenWindow(WindowId::Main);
        ui.OpenWindow(WindowId::Analysis);
        ui.AddListRow(kRankList,
                      {"1", Gbk("连衣裙"), Gbk("0.35元"), "", "", "", "", "", "", "123"});
        PickCampaign(0);
        PickItem(0);
        // A failure answer, which would be told in a message box.
        canned.Answer("/bidword/updatePrice.htm", {R"({"success":false,"code":"500"})"});
        const std::size_t posts = BidPosts().size();
        const ScopedEventPump pump([&] { ui.ProcessPendingEvents(); });
        ui.Post([&] { ui.CloseWindow(c.closed); });
        UpdateBid(0, "0.9");
        EXPECT_EQ(BidPosts().size(), posts + 1) << "sent before the window closed";
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(ui.BalloonTips().empty());
        EXPECT_EQ(process.Quits(), c.quits);
        // No run is left marked as going once the window has closed.
        EXPECT_TRUE(state.runs.Going().empty());
    }
}

// Every bid the update sets is kept in the history with the bid it replaced; an update that was
// not taken, or was never sent, is not.
TEST_F(CannedBidTest, ATakenUpdateIsRecordedInTheHistory) {
    TempFolder folder;
    const std::string file = folder.Path("history.sqlite3");
    // History is written to a file of this test's own so a separate reader can check what was
    // recorded.
    state.history.UseFile(file, OpenHistoryStore);
    const auto clock = std::make_shared<FakeClock>();
    // The fake clock stays in use for the scope, giving the recorded times set below.
    const ScopedClock scopedClock(clock);
    ui.AddListRow(kRankList, {"2", Gbk("外套"), "", "", "", "", "", "", "", "789"});

    clock->SetTimeOfDay(9, 30, 5);
    UpdateBid(0, "1.2");
    clock->SetTimeOfDay(9, 31, 0);
    // Row 1 shows no bid, so its record has no old bid.
    UpdateBid(1, "0.8"); // the row showed no bid
    canned.Answer("/bidword/updatePrice.htm", {R"({"success":false,"code":"500"})"});
    // The refused update was sent but is not recorded; the out-of-range one was never sent, so
    // three posts are counted.
    UpdateBid(0, "2");   // refused
    UpdateBid(0, "100"); // out of range: never sent
    ASSERT_EQ(BidPosts().size(), 3u);

    const BidChange first{.recordedAt = "2024-05-20 09:30:05",
                          .source = Gbk("更新出价"),
                          .batch = 0,
                          .campaign = Gbk("计划"),
                          .campaignId = "45",
                          .adGroupId = "678",
                          .keywordId = "123",
                          .keyword = Gbk("连衣裙"),
                          .oldBidFen = 35,
                          .newBidFen = 120};
    BidChange second = first;
    second.recordedAt = "2024-05-20 09:31:00";
    second.keywordId = "789";
    second.keyword = Gbk("外套");
    second.oldBidFen = std::nullopt;
    second.newBidFen = 80;
    HistoryStore reader(file);
    EXPECT_EQ(reader.BidChangesOf(Gbk("连衣裙")), std::vector<BidChange>{first});
    EXPECT_EQ(reader.BidChangesOf(Gbk("外套")), std::vector<BidChange>{second});
    // A single update is recorded with batch 0 and leaves no latest batch.
    EXPECT_TRUE(reader.LatestBidBatch().empty()) << "a single update is no batch";
}

} // namespace
} // namespace dalmiro::test
