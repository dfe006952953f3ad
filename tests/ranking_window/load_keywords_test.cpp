// Opening the ranking window with the chosen ad group's keywords.
#include "support/canned_back_office_fixture.h"

#include "app/notice_texts.h"
#include "support/scoped_event_pump.h"

#include <functional>
#include <optional>

namespace dalmiro::test {
namespace {

namespace texts = notice_texts;

// One campaign with one promoted item holding these keywords (UTF-8 words, bids in fen).
std::vector<sim::SimCampaign> OneAdGroup(std::vector<sim::SimKeyword> keywords) {
    // The ad group id "678" and the campaign id "45" are the ids the other tests expect in
    // requests for this ad group.
    sim::SimItem item{"678", "5550001", "测试宝贝", "/i1/t.png", std::move(keywords)};
    return {sim::SimCampaign{"45", "测试计划", {item}}};
}

// Takes one cell from each row; every row must have more than column cells.
std::vector<Text> Column(const std::vector<std::vector<Text>>& rows, int column) {
    std::vector<Text> cells;
    for (const auto& row : rows)
        cells.push_back(row[column]);
    return cells;
}

TEST_F(BackOfficeTest, BidsInFenShowAsYuan) {
    // Bids are in fen, so 5 shows as 0.05元, 100 as 1元 and 120 as 1.2元: trailing zeros after the
    // point are dropped.
    server.Data().SetCampaigns(OneAdGroup(
        {{"1", "a", 5}, {"2", "b", 100}, {"3", "c", 35}, {"4", "d", 120}, {"5", "e", 1}}));
    OpenRanking(0, 0);
    EXPECT_EQ(
        Column(RankRows(), rank_columns::kBid),
        (std::vector<Text>{Gbk("0.05元"), Gbk("1元"), Gbk("0.35元"), Gbk("1.2元"), Gbk("0.01元")}));
    // Keyword ids keep the order the back office listed the keywords in.
    EXPECT_EQ(Column(RankRows(), rank_columns::kKeywordId),
              (std::vector<Text>{"1", "2", "3", "4", "5"}));
}

TEST_F(BackOfficeTest, AKeywordWithAQuoteOrABackslashIsShownWhole) {
    server.Data().SetCampaigns(
        OneAdGroup({{"1", "牛仔\"短裤", 50}, {"2", "短裤\\", 60}, {"3", "裙", 70}}));
    OpenRanking(0, 0);
    // The quote and the backslash survive the trip through the keyword reply and the GBK
    // conversion unchanged.
    EXPECT_EQ(Column(RankRows(), 1),
              (std::vector<Text>{Gbk("牛仔\"短裤"), Gbk("短裤\\"), Gbk("裙")}));
    EXPECT_EQ(Column(RankRows(), rank_columns::kKeywordId), (std::vector<Text>{"1", "2", "3"}));
}

TEST_F(BackOfficeTest, AnAdGroupWithoutKeywordsOpensAnEmptyWindow) {
    server.Data().SetCampaigns(OneAdGroup({}));
    // The maximum is set to 7 beforehand, so the reset to 0 for an empty ad group can be seen.
    ui.SetProgressMaximum(kKeywordLoadProgress, 7);
    OpenRanking(0, 0);
    EXPECT_TRUE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_TRUE(RankRows().empty());
    EXPECT_EQ(ui.ProgressMaximum(kKeywordLoadProgress), 0);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(BackOfficeTest, PressingAgainReloadsTheWindowWithoutDoublingIt) {
    OpenRanking(0, 0);
    const auto first = RankRows();
    ASSERT_FALSE(first.empty());

    // Open: the window is created anew and its rows loaded once more, not doubled; the bar runs
    // again from 0.
    ui.SetProgressPosition(kKeywordLoadProgress, 3);
    int positionAtFirstRow = -1;
    // The posted event runs during the reload, so it records the bar's position as it stands after
    // the first row.
    ui.Post([&] { positionAtFirstRow = ui.ProgressPosition(kKeywordLoadProgress); });
    Click(kGetKeywordsButton);
    EXPECT_EQ(RankRows(), first);
    // Pressing while the window is open destroys it and creates it again; it is not reused.
    EXPECT_EQ(ui.CreationCount(WindowId::Analysis), 2);
    EXPECT_EQ(positionAtFirstRow, 1);

    // Another item while open: its keywords replace the rows.
    PickItem(2);
    Click(kGetKeywordsButton);
    // The expected rows come from the third item's own keywords in the simulated back office.
    const auto third = server.Data().Campaigns()[0].items[2].keywords;
    EXPECT_EQ(RankRows().size(), third.size());
    EXPECT_EQ(RankRows()[0][rank_columns::kKeyword], Gbk(third[0].word));

    // Closed: created anew and loaded once.
    ui.CloseWindow(WindowId::Analysis);
    Click(kGetKeywordsButton);
    // Every press so far has created the window: two before, one for the other item and one after
    // the close, four in all.
    EXPECT_EQ(ui.CreationCount(WindowId::Analysis), 4);
    EXPECT_EQ(RankRows().size(), third.size());
}

TEST_F(BackOfficeTest, TheWindowShowsBeforeItsRowsLoadAndAnyMessageComesAfter) {
    struct Case {
        const char* what;
        bool signedIn;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"signed in", true, {}},
        {"signed out meanwhile", false, {std::string(texts::kSignIn)}},
    };
    OpenRanking(0, 0);
    const std::size_t keywords = RankRows().size();
    ASSERT_GE(keywords, 1u);
    // Events run while the keyword list is asked for; the first time they run with the window
    // open, it is looked at.
    const ScopedEventPump pump([this] { ui.ProcessPendingEvents(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.signedIn)
            server.SignOutEveryone();
        const std::size_t before = ui.Messages().size();
        struct Seen {
            bool visible = false;
            std::size_t rows = 0;
            std::size_t messages = 0;
        };
        std::optional<Seen> seen;
        // The look keeps posting itself until the window exists. It then records, on its first
        // sight of the open window, whether it is visible and how many rows and messages there
        // are.
        std::function<void()> look = [&] {
            if (!ui.IsWindowOpen(WindowId::Analysis)) {
                ui.Post(look);
                return;
            }
            seen = Seen{ui.IsWindowVisible(WindowId::Analysis), RankRows().size(),
                        ui.Messages().size()};
        };
        // The window is closed first, so the look can only see the one this press creates.
        ui.CloseWindow(WindowId::Analysis);
        ui.Post(look);
        Click(kGetKeywordsButton);
        ASSERT_TRUE(seen.has_value());
        EXPECT_TRUE(seen->visible);
        EXPECT_EQ(seen->rows, 0u);
        EXPECT_EQ(seen->messages, before);
        // A signed-out load leaves the window open and empty, and its sign-in message comes only
        // after the window has shown.
        EXPECT_EQ(RankRows().size(), c.signedIn ? keywords : 0u);
        const auto all = MessageTexts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                  c.told);
    }
}

TEST_F(BackOfficeTest, APressWhileThePictureComesIsToldTheLoadIsGoing) {
    OpenRanking(0, 0);
    const auto rows = RankRows();
    ui.CloseWindow(WindowId::Analysis);
    // Events run while the item's picture is fetched, before the window opens.
    const ScopedEventPump pump([this] { ui.ProcessPendingEvents(); });
    // The posted click runs while the picture is being fetched, before the window has been
    // created.
    ui.Post([this] {
        ASSERT_FALSE(ui.IsWindowOpen(WindowId::Analysis));
        Click(kGetKeywordsButton);
    });
    Click(kGetKeywordsButton);
    // The second press is refused outright, with the busy line for the keyword load; it is not
    // queued to run later.
    EXPECT_EQ(ui.QueuedActionCount(), 0);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{GbkToUtf8(BusyLine({RunKind::KeywordLoad, false}))});
    EXPECT_EQ(RankRows(), rows);
    EXPECT_EQ(ui.CreationCount(WindowId::Analysis), 2);
}

TEST_F(BackOfficeTest, ClosingTheWindowDuringTheLoadEndsIt) {
    SignIn();
    SwitchTab(kCampaignTab);
    Click(kGetCampaignsButton);
    PickCampaign(0);
    Click(kGetItemsButton);
    PickItem(0);
    // The window is closed after two events, so the load stops with its bar at 2 instead of
    // reaching the keyword count.
    ui.QueueAfterEvents(2, [&] { ui.CloseWindow(WindowId::Analysis); });
    Click(kGetKeywordsButton);
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_EQ(ui.ProgressPosition(kKeywordLoadProgress), 2);

    // The load is over: the next press opens and fills the window.
    Click(kGetKeywordsButton);
    EXPECT_EQ(RankRows().size(), server.Data().Campaigns()[0].items[0].keywords.size());
}

TEST_F(BackOfficeTest, NotSignedInOpensTheWindowAndSaysSoOnce) {
    OpenRanking(0, 0);
    ASSERT_FALSE(RankRows().empty());
    ui.CloseWindow(WindowId::Analysis);
    server.SignOutEveryone();
    Click(kGetKeywordsButton);
    // The window still opens when the session is gone; it stays empty, and the sign-in line is
    // shown once.
    EXPECT_TRUE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_TRUE(RankRows().empty());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(texts::kSignIn)});
}

TEST_F(CannedBackOfficeTest, AMissingChoiceSendsNothingAndSaysWhatToPick) {
    const struct {
        bool campaignChosen;
        bool itemChosen;
        std::string_view told;
    } cases[] = {
        {false, false, texts::kPickCampaign},
        {false, true, texts::kPickCampaign},
        {true, false, texts::kPickItem},
    };
    ui.ComboInsertItem(kCampaignCombo, 0, Gbk("计划"));
    ui.ComboInsertItem(kItemCombo, 0, Gbk("宝贝"));
    for (const auto& c : cases) {
        PickCampaign(c.campaignChosen ? 0 : -1);
        PickItem(c.itemChosen ? 0 : -1);
        const std::size_t before = ui.Messages().size();
        Click(kGetKeywordsButton);
        ASSERT_EQ(ui.Messages().size(), before + 1);
        EXPECT_EQ(MessageTexts().back(), c.told);
    }
    // No case sends a request, opens the window or writes to the run log.
    EXPECT_TRUE(canned.Requests().empty());
    EXPECT_FALSE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_EQ(ui.GetText(kRunLog), "");
}

TEST_F(CannedBackOfficeTest, TheKeywordListIsAskedForTheChosenAdGroup) {
    canned.Answer("/bidword/list.htm",
                  {R"({"WORD":"连衣裙","MaxPrice":"88","KEYWORDID":"9001","x":1})"});
    state.platform.campaignIds.Set(1, 45);
    state.platform.adGroupIds.Set(1, "678");
    ui.ComboInsertItem(kCampaignCombo, 0, Gbk("计划"));
    ui.ComboInsertItem(kItemCombo, 0, Gbk("宝贝"));
    PickCampaign(0);
    PickItem(0);
    Click(kGetKeywordsButton);
    EXPECT_EQ(RankRows(),
              (std::vector<std::vector<Text>>{{"1", Gbk("连衣裙"), Gbk("0.88元"), "", "", "", "",
                                               "", "", "9001", "", "", ""}}));
    bool asked = false;
    for (const CannedRequest& request : canned.Requests())
        asked |= request.target == "/bidword/list.htm?campaignId=45&adGroupId=678&queryWord=";
    EXPECT_TRUE(asked);
}

} // namespace
} // namespace dalmiro::test
