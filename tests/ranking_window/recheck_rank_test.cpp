// "重查排名" in the ranking window, through the binding table, against the substitute back office.
#include "ranking_window/analysis_fixture.h"

#include "app/notice_texts.h"
#include "ranking_window/ranking_texts.h"

#include <functional>

namespace dalmiro::test {
namespace {

namespace notices = notice_texts;
namespace texts = ranking_texts;

// The fixture for "重查排名": row 1 is filled as a finished analysis would leave it, so the tests can
// check which cells a recheck changes.
class RecheckTest : public AnalysisTest {
  protected:
    // Row 1 as an analysis left it: a rank, figures and a red "神祠".
    RecheckTest() {
        // Six texts from the rank column onward, with the rank at "4".
        ui.SetListRowTexts(
            kRankList, 1, rank_columns::kRank,
            {"4", "20", Gbk("1000 | 0"), Gbk("2.00 | 0.00"), Gbk("50.00 | 0.00"), "20"});
        ui.SetListRowTexts(kRankList, 1, rank_columns::kRatio, {"11.0", Gbk("神祠"), "10.0"});
        // Stays red after each recheck: a recheck changes the rank cell alone.
        ui.SetCellColour(kRankList, 1, rank_columns::kGrade, colours::kRed, std::nullopt);
    }
    void Recheck(int row) {
        ui.SelectListRows(kRankList, {row});
        ui.SelectMenu(kRecheckRankMenu);
    }
    std::vector<std::string> BalloonTexts() {
        std::vector<std::string> shown;
        for (const BalloonTip& tip : ui.BalloonTips())
            shown.push_back(GbkToUtf8(tip.text));
        return shown;
    }
};

TEST_F(RecheckTest, TheRankColumnAloneShowsTheItemsLastPositionOrTheNotFoundMark) {
    const std::string item = ItemId();
    const auto others = OtherAds(10);
    std::vector<std::string> atThreeAndSeven = others;
    // Indices 2 and 6 are positions 3 and 7. The rank shows the last one, 7.
    atThreeAndSeven[2] = item;
    atThreeAndSeven[6] = item;
    const struct {
        const char* name;
        std::vector<std::string> ads;
        std::string rank;
    } cases[] = {
        {"the item third and seventh of ten ads", atThreeAndSeven, "7"},
        {"ten ads without the item", others, "\\"},
        {"no ads at all", {}, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset to "4" in each case, so "no ads at all" shows the rank left as it was.
        ui.SetListCellText(kRankList, 1, rank_columns::kRank, "4");
        server.Data().SetRankedAdIds(Word(1), c.ads);
        auto expected = RankRows();
        // Only row 1's rank cell differs: every other cell in the table must come back unchanged.
        expected[1][rank_columns::kRank] = c.rank;
        const std::size_t tips = ui.BalloonTips().size();
        // Requests are forgotten so that Sent counts only this case: one look-up and no market
        // request.
        server.ForgetRequests();

        Recheck(1);

        EXPECT_EQ(RankRows(), expected);
        EXPECT_EQ(GradeColour(1), colours::kRed);
        EXPECT_EQ(Sent(kLookupPath), 1);
        EXPECT_EQ(Sent(kMarketPath), 0);
        ASSERT_EQ(ui.BalloonTips().size(), tips + 1);
        EXPECT_EQ(ui.BalloonTips().back().control, ranking_window::kBalloon.name);
        EXPECT_EQ(GbkToUtf8(ui.BalloonTips().back().text), texts::kRankRechecked);
    }
    EXPECT_TRUE(ui.Messages().empty());
    // A single look-up needs no pause between requests.
    EXPECT_TRUE(clock->Records().empty()) << "no pause";
}

TEST_F(RecheckTest, WithoutARowAnItemOrAnAnswerTheRowStaysAndOneLineSaysWhy) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        int lookups;
        std::string_view told;
    } cases[] = {
        {"no row selected", [this] { ui.SelectListRows(kRankList, {}); }, 0,
         texts::kPickKeywordToRecheck},
        {"no item chosen", [this] { PickItem(-1); }, 0, notices::kPickItem},
        {"no answer", [this] { server.SetFault(std::string(kLookupPath), sim::Fault::Reset()); }, 1,
         notices::kBackOfficeUnreachable},
        {"an error status",
         [this] { server.SetFault(std::string(kLookupPath), sim::Fault::ErrorStatus(502)); }, 1,
         notices::kBackOfficeRefused},
        {"a reply over the size limit",
         [this] {
             // 64u << 20 is 67,108,864 bytes, sent without an announced length.
             server.SetFault(std::string(kLookupPath),
                             sim::Fault::Oversized(64u << 20, sim::BodyLength::Unannounced));
         },
         1, notices::kBackOfficeUnreadable},
        {"signed out", [this] { server.SignOutEveryone(); }, 1, notices::kSignIn},
    };
    server.Data().SetRankedAdIds(Word(1), {ItemId()});
    const auto before = RankRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen again in each case, because "no item chosen" clears the item.
        PickItem(0);
        ui.SelectListRows(kRankList, {1});
        c.arrange();
        server.ForgetRequests();
        const std::size_t messages = ui.Messages().size();
        ui.SelectMenu(kRecheckRankMenu);
        // Faults are cleared right after the command, so none carries into the next case.
        server.ClearFaults();
        // Zero when the command refuses before sending anything.
        EXPECT_EQ(Sent(kLookupPath), c.lookups);
        ASSERT_EQ(ui.Messages().size(), messages + 1);
        EXPECT_EQ(MessageTexts().back(), c.told);
    }
    EXPECT_EQ(RankRows(), before);
    EXPECT_TRUE(ui.BalloonTips().empty());
}

TEST_F(RecheckTest, ThePositionGoesToTheRowAskedAboutWhenTheSelectionMovesMeanwhile) {
    // The item is the second of two ads, so row 1's rank becomes "2".
    server.Data().SetRankedAdIds(Word(1), {OtherAds(1)[0], ItemId()});
    const Text third = Cell(3, rank_columns::kRank);
    // Once the command has read its row: the keyword's encoding lets events run.
    ui.RunWhen([this] { return state.runs.IsGoing(RunKind::Rerank); },
               [this] { ui.SelectListRows(kRankList, {3}); });
    Recheck(1);
    EXPECT_EQ(ui.ListSelectedRow(kRankList), 3);
    EXPECT_EQ(Cell(1, rank_columns::kRank), "2");
    // Row 3 keeps its rank, even though it is selected when the answer arrives.
    EXPECT_EQ(Cell(3, rank_columns::kRank), third);
}

} // namespace
} // namespace dalmiro::test
