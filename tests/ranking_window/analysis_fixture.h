#pragma once
// The ranking window opened the merchant's way on the substitute back office (signed in, the
// first campaign and its first item chosen, "获取关键词"), with the fake clock in place of the
// real one and the in-memory Ui's queue run wherever the program lets events run (HTTP waits,
// URL encoding, pauses). The ranking list then holds the seven keywords of that item's ad group.
#include "support/back_office_fixture.h"
#include "support/fake_clock.h"
#include "support/scoped_event_pump.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro::test {

using ranking_window::kRecheckRankMenu;
using ranking_window::kStartQueryMenu;
using ranking_window::kStopQueryMenu;

// Paths of the two look-ups of a keyword.
inline constexpr std::string_view kLookupPath = "/insight/doWhois.htm";
inline constexpr std::string_view kMarketPath = "/report/getMarketAnalysis.htm";

// A week of market records, each day the same, with an average price of 125 fen ("1.25" under
// "平均出价").
inline std::vector<sim::SimMarketDay> Week(long long impression, long long price, long long ctr,
                                           long long competition, long long cvr) {
    return std::vector<sim::SimMarketDay>(7, sim::SimMarketDay{.impression = impression,
                                                               .price = price,
                                                               .ctr = ctr,
                                                               .competition = competition,
                                                               .cvr = cvr,
                                                               .avgPrice = 125});
}

// The worked example's week: graded "很好" (ratio 5).
inline std::vector<sim::SimMarketDay> ExampleWeek() {
    return Week(1000, 100, 2, 50, 20);
}

// A week whose ratio is ctr ÷ cvr (competition 1), so a grade can be picked.
inline std::vector<sim::SimMarketDay> RatioWeek(long long ctr, long long cvr) {
    return Week(1000, 100, ctr, 1, cvr);
}

class AnalysisTest : public BackOfficeTest {
  protected:
    AnalysisTest() {
        state.report = {"2024-5-13", "2024-5-19"};
        OpenRanking(0, 0);
    }

    // The item chosen (0) or another one of the same campaign, by its public id.
    std::string ItemId(int item = 0) {
        return server.Data().Campaigns()[0].items[static_cast<std::size_t>(item)].itemId;
    }
    // The keyword of a ranking row, as the back office spells it (UTF-8).
    std::string Word(int row) {
        return GbkToUtf8(ui.ListCellText(kRankList, row, rank_columns::kKeyword));
    }
    // Sets the ads and the market week the back office gives for a row's keyword.
    void Answer(int row, std::vector<std::string> ads, std::vector<sim::SimMarketDay> week) {
        server.Data().SetRankedAdIds(Word(row), std::move(ads));
        server.Data().SetMarketDays(Word(row), std::move(week));
    }
    // Ten other sellers' ads.
    static std::vector<std::string> OtherAds(int count = 10) {
        std::vector<std::string> ads;
        for (int i = 0; i < count; ++i)
            ads.push_back(std::to_string(700000000001LL + i));
        return ads;
    }
    // How many requests for this path the back office received so far.
    int Sent(std::string_view path) {
        int count = 0;
        for (const sim::ReceivedRequest& request : server.RecentRequests())
            if (request.target.rfind(path, 0) == 0)
                ++count;
        return count;
    }
    std::vector<Text> Row(int row) { return RankRows()[static_cast<std::size_t>(row)]; }
    Text Cell(int row, int column) { return ui.ListCellText(kRankList, row, column); }
    // The text colour the grade cell paints with; none while the list paints as usual.
    std::optional<Colour> GradeColour(int row) {
        const auto paint = ui.ListCellPaint(kRankList, row, rank_columns::kGrade);
        return paint ? std::optional<Colour>(paint->text) : std::nullopt;
    }
    void RunAnalysis() { ui.SelectMenu(kStartQueryMenu); }
    // Opens the ranking window anew: fresh rows, no colours.
    void Reopen() {
        ui.CloseWindow(WindowId::Analysis);
        Click(kGetKeywordsButton);
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ScopedClock scopedClock{clock};
    ScopedEventPump pump{[this] { ui.ProcessPendingEvents(); }};
};

} // namespace dalmiro::test
