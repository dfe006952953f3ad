// Every long run and every list load when the services misbehave part-way. Each cell of the table
// (run × misbehaviour) starts the run the merchant's way, through the program's binding table on
// the in-memory windows, in front of the substitute services over loopback. Once the run has
// filled some rows (a list load: before it starts) every path of the services starts to
// misbehave, and the cell checks what the merchant is left with:
// - the rows filled before are kept as they were;
// - the rest hold what came or stay empty where nothing came (no figure made up, no stray bytes);
// - at most one message, one line, and the failure line only where the run says why;
// - the window kept answering while the run waited: a menu chosen once the services had the
//   first spoilt request ran while the run was going (for a hang: while the service held it).
// A hang ends at a shortened time limit of the HTTP layer (net/time_limit_cap.h), not at its
// real 30 or 60 seconds; a reply of 1 GiB, with its length announced or not, is read no further
// than the HTTP layer's limit (kMaxReplyBytes), costs less than twice that limit in memory and
// fails the call.
#include "app/notice_texts.h"
#include "mining_tab/mining_texts.h"
#include "net/call_result.h"
#include "net/http.h"
#include "net/time_limit_cap.h"
#include "ranking_window/ranking_texts.h"
#include "support/back_office_fixture.h"
#include "support/fake_clock.h"
#include "support/peak_memory.h"
#include "support/scoped_event_pump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace dalmiro::test {
namespace {

namespace mining_columns = main_window::mining_columns;
using ranking_window::kRecheckRankMenu;
using ranking_window::kStartQueryMenu;

// ---- the misbehaviours ----

enum class Misbehaviour {
    Delay,
    Hang,
    ErrorStatus,
    Truncated,
    Oversized,            // its length announced
    OversizedUnannounced, // sent in chunks, its length seen only as it arrives
    InvalidBytes,
    Reset,
    Empty
};

// The HTTP layer's limits in a hang cell; the held request is let go a while after it.
constexpr std::chrono::milliseconds kHangLimit{500};
constexpr int kHangHoldMs = 5000;
constexpr std::size_t kOversize = std::size_t{1} << 30;

sim::Fault FaultOf(Misbehaviour m) {
    switch (m) {
    case Misbehaviour::Delay:
        return sim::Fault::Delay(200);
    case Misbehaviour::Hang:
        return sim::Fault::Hang(kHangHoldMs);
    case Misbehaviour::ErrorStatus:
        return sim::Fault::ErrorStatus(500);
    case Misbehaviour::Truncated:
        return sim::Fault::Truncated();
    case Misbehaviour::Oversized:
        return sim::Fault::Oversized(kOversize, sim::BodyLength::Announced);
    case Misbehaviour::OversizedUnannounced:
        return sim::Fault::Oversized(kOversize, sim::BodyLength::Unannounced);
    case Misbehaviour::InvalidBytes:
        return sim::Fault::InvalidBytes();
    case Misbehaviour::Reset:
        return sim::Fault::Reset();
    case Misbehaviour::Empty:
        return sim::Fault::Empty();
    }
    return {};
}

// What a spoilt request gives the back office's calls: its records (delay and stray bytes leave
// them readable), no records without a failure (an empty answer: its success shape is not known),
// or a failure. The suggestion service and the search page give their data exactly when
// the back office does (an empty reply fails them).
struct Effect {
    bool backOfficeData = false;
    std::optional<CallFailure> backOfficeFailure;
};

Effect EffectOf(Misbehaviour m) {
    switch (m) {
    case Misbehaviour::Delay:
    case Misbehaviour::InvalidBytes:
        return {true, std::nullopt};
    case Misbehaviour::Oversized:
    case Misbehaviour::OversizedUnannounced:
        return {false, CallFailure::Unreadable};
    case Misbehaviour::Empty:
        return {false, std::nullopt};
    case Misbehaviour::ErrorStatus:
        return {false, CallFailure::Refused};
    case Misbehaviour::Hang:
    case Misbehaviour::Truncated:
    case Misbehaviour::Reset:
        break;
    }
    return {false, CallFailure::Unreachable};
}

std::string FailureLine(CallFailure failure) {
    switch (failure) {
    case CallFailure::Refused:
        return std::string(notice_texts::kBackOfficeRefused);
    case CallFailure::Unreadable:
        return std::string(notice_texts::kBackOfficeUnreadable);
    case CallFailure::NotSignedIn:
    case CallFailure::Unreachable:
    case CallFailure::InvalidValue:
        break;
    }
    return std::string(notice_texts::kBackOfficeUnreachable);
}

// ---- the runs ----

enum class RunCase {
    Analysis,       // "开始查询"
    Rerank,         // "重查排名"
    Metrics,        // "获取数据"
    BroadMining,    // "自动淘词", mode one
    LevelOneMining, // "自动淘词", mode two, depth one
    LevelTwoMining, // "自动淘词", mode two, depth two
    FastMining,     // "极速"
    CampaignLoad,   // "获取推广计划"
    ItemLoad,       // "获取推广宝贝"
    KeywordLoad,    // "获取关键词": the ranking window opens and loads its keywords
};

const char* NameOf(RunCase run) {
    static const char* const names[] = {
        "Analysis",       "Rerank",     "Metrics",      "BroadMining", "LevelOneMining",
        "LevelTwoMining", "FastMining", "CampaignLoad", "ItemLoad",    "KeywordLoad"};
    return names[static_cast<int>(run)];
}

const char* NameOf(Misbehaviour m) {
    static const char* const names[] = {"Delay",        "Hang",      "ErrorStatus",
                                        "Truncated",    "Oversized", "OversizedUnannounced",
                                        "InvalidBytes", "Reset",     "Empty"};
    return names[static_cast<int>(m)];
}

// Names in the test list instead of the enumerators' bytes.
void PrintTo(RunCase run, std::ostream* out) {
    *out << NameOf(run);
}
void PrintTo(Misbehaviour m, std::ostream* out) {
    *out << NameOf(m);
}

const std::string kSeed = "连衣裙";
const std::vector<std::string> kRankWords = {"连衣裙", "半身裙", "长裙"};

sim::SimRelatedWord WordWithFigures(const std::string& word) {
    return {.word = word,
            .pv = "1200",
            .click = "30",
            .avgPrice = "80",
            .competition = "60",
            .ctr = "2.5",
            .cvr = "4",
            .avgPriceYuan = "0.8"};
}

std::vector<sim::SimSuggestion> Completions(const std::vector<std::string>& words) {
    std::vector<sim::SimSuggestion> list;
    for (const std::string& word : words)
        list.push_back({.typed = word, .highlighted = "", .count = 1});
    return list;
}

using Cell = std::tuple<RunCase, Misbehaviour>;

class ServiceFaults : public BackOfficeTest, public ::testing::WithParamInterface<Cell> {
  protected:
    ServiceFaults() {
        state.report = {"2024-5-13", "2024-5-19"};
        sim::SimData& data = server.Data();
        data.SetCampaigns({{"101",
                            "春季计划",
                            {sim::MakeItem("101", 0, "碎花连衣裙", kRankWords),
                             sim::MakeItem("101", 1, "雪纺衬衫", {"衬衫"})}},
                           {"102", "夏季计划", {}}});
        // Two work words, each with results of its own, so that a run is part-way after the
        // first.
        data.SetRelatedWords(kSeed, {"碎花连衣裙", "雪纺连衣裙"});
        data.SetRelatedWords("碎花连衣裙", {"碎花连衣裙长款", "碎花连衣裙短款"});
        data.SetRelatedWords("雪纺连衣裙", {"雪纺连衣裙长款", "雪纺连衣裙短款"});
        data.SetSuggestions("碎花连衣裙", Completions({"碎花连衣裙夏"}));
        data.SetSuggestions("雪纺连衣裙", Completions({"雪纺连衣裙夏"}));
        data.SetSuggestions("碎花连衣裙夏", Completions({"碎花连衣裙夏季新款"}));
        data.SetSuggestions("雪纺连衣裙夏", Completions({"雪纺连衣裙夏季新款"}));
        data.SetSuggestions(kSeed, Completions({"连衣裙夏", "连衣裙秋"}));
        data.SetRelatedWordFigures("连衣裙夏",
                                   {WordWithFigures("连衣裙夏季"), WordWithFigures("连衣裙夏装")});
        data.SetRelatedWordFigures("连衣裙秋", {WordWithFigures("连衣裙秋季")});
        data.SetRelatedWordFigures("连衣裙夏季", {WordWithFigures("连衣裙夏季长款")});
        data.SetRelatedWordFigures("连衣裙夏装", {WordWithFigures("连衣裙夏装短款")});
    }
    ~ServiceFaults() override { SetHttpTimeLimitCap(std::nullopt); }

    RunCase Run() const { return std::get<0>(GetParam()); }
    Misbehaviour Kind() const { return std::get<1>(GetParam()); }

    // ---- the merchant's steps before the run ----
    void ToCampaignTab() {
        SignIn();
        SwitchTab(kCampaignTab);
    }
    void ToMiningTab() {
        SignIn();
        SwitchTab(kMiningTab);
        ASSERT_FALSE(state.platform.loginToken.empty());
    }
    void RunAnalysisWhole() {
        ui.SelectMenu(kStartQueryMenu);
        ASSERT_EQ(ui.Messages().size(), 1u);
        ClearMessages();
    }
    void ClearMessages() { shownBefore = ui.Messages().size(); }
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = MessageTexts();
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(shownBefore));
        return all;
    }

    // Every list and combo box a run of the table writes, as the merchant sees them now.
    struct Lists {
        std::vector<std::vector<Text>> rank, mining, firstWork, secondWork;
        std::vector<Text> campaigns, items;
    };
    Lists Snapshot() {
        return {ui.ListRows(kRankList),      ui.ListRows(kMiningList),
                ui.ListRows(kFirstWorkList), ui.ListRows(kSecondWorkList),
                ComboItems(kCampaignCombo),  ComboItems(kItemCombo)};
    }

    // Switches the misbehaviour on for every path, and notes what the lists hold then.
    void Spoil() {
        if (spoilt)
            return;
        if (Kind() == Misbehaviour::Hang)
            SetHttpTimeLimitCap(kHangLimit);
        server.ForgetRequests();
        server.SetFault("*", FaultOf(Kind()));
        before = Snapshot();
        spoilt = true;
    }
    // Spoils the services once `condition` holds at a moment the run lets events run.
    void SpoilWhen(std::function<bool()> condition) {
        ui.RunWhen(std::move(condition), [this] { Spoil(); });
    }

    // Chooses "Dalmiro官网" once the services have a spoilt request, noting whether a run was
    // going then and whether the services were holding a request.
    void ChooseMenuWhileSpoilt() {
        ui.RunWhen([this] { return spoilt && !server.RecentRequests().empty(); },
                   [this] {
                       menuRan = true;
                       runGoingAtMenu = !state.runs.Going().empty();
                       heldAtMenu = server.WaitForHeldRequests(1, std::chrono::milliseconds(0));
                       ui.SelectMenu(kWebsiteMenu);
                   });
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ScopedClock scopedClock{clock};
    ScopedEventPump pump{[this] { ui.ProcessPendingEvents(); }};
    std::size_t shownBefore = 0;
    bool spoilt = false;
    Lists before;
    bool menuRan = false;
    bool runGoingAtMenu = false;
    bool heldAtMenu = false;
};

// No cell of a list shows bytes no text has (the stray bytes of a spoilt reply, a zero byte).
bool HoldsStrayBytes(const Text& text) {
    return text.find('\xFF') != Text::npos || text.find('\0') != Text::npos;
}

template <typename Rows> bool AnyStrayBytes(const Rows& rows) {
    for (const auto& row : rows)
        for (const Text& cell : row)
            if (HoldsStrayBytes(cell))
                return true;
    return false;
}

template <typename T> bool StartsWith(const std::vector<T>& whole, const std::vector<T>& part) {
    return whole.size() >= part.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// The figure cells of a ranking row: the rank, the market figures and the grading.
bool RankFiguresEmpty(const std::vector<Text>& row) {
    for (int column = ranking_window::rank_columns::kRank;
         column < ranking_window::rank_columns::kCount; ++column) {
        if (column != ranking_window::rank_columns::kKeywordId && !row[column].empty())
            return false;
    }
    return true;
}

bool MetricsFiguresEmpty(const std::vector<Text>& row) {
    return std::all_of(row.begin() + mining_columns::kImpressions, row.end(),
                       [](const Text& cell) { return cell.empty(); });
}

// The process's highest resident memory since the last reset, in MB.
long PeakMemoryMegabytes() {
    return test::PeakMemoryKiB() / 1024;
}

TEST_P(ServiceFaults, TheRunEndsWithRowsKeptAndAtMostOneLine) {
    const Effect effect = EffectOf(Kind());
    namespace rc = ranking_window::rank_columns;

    // ---- the steps before, the moment the services turn, the run ----
    switch (Run()) {
    case RunCase::Analysis:
        OpenRanking(0, 0);
        ASSERT_EQ(RankRows().size(), kRankWords.size());
        SpoilWhen([this, loaded = RankRows()] {
            const std::vector<std::vector<Text>> rows = RankRows();
            return !rows.empty() && rows[0] != loaded[0];
        });
        break;
    case RunCase::Rerank:
        OpenRanking(0, 0);
        RunAnalysisWhole();
        // The rank the analysis wrote goes, so a re-rank that writes none shows.
        ui.SetListCellText(kRankList, 2, rc::kRank, {});
        ui.SelectListRows(kRankList, {2});
        Spoil();
        break;
    case RunCase::Metrics:
        ToMiningTab();
        for (int i = 0; i < 3; ++i)
            ui.AddListRow(kMiningList, {std::to_string(i + 1), Gbk(kRankWords[i])});
        state.mining.listed.Reset(ui.ListColumnTexts(kMiningList, mining_columns::kKeyword));
        ui.SetText(kDelayBox, "1"); // a pause between keywords, on the fake clock
        SpoilWhen([this] {
            return !ui.ListCellText(kMiningList, 1, mining_columns::kImpressions).empty();
        });
        break;
    case RunCase::BroadMining:
    case RunCase::LevelOneMining:
    case RunCase::LevelTwoMining:
    case RunCase::FastMining:
        ToMiningTab();
        ui.SetText(kSeedBox, Gbk(kSeed));
        ui.SetChecked(kBroadModeRadio, Run() == RunCase::BroadMining);
        ui.SetChecked(kLongTailModeRadio, Run() != RunCase::BroadMining);
        ui.SetComboSelectedIndex(kDepthCombo, Run() == RunCase::LevelTwoMining ? 1 : 0);
        SpoilWhen([this] { return ui.ListRowCount(kMiningList) > 0; });
        break;
    case RunCase::CampaignLoad:
        ToCampaignTab();
        Spoil();
        break;
    case RunCase::ItemLoad:
        ToCampaignTab();
        Click(kGetCampaignsButton);
        PickCampaign(0);
        Spoil();
        break;
    case RunCase::KeywordLoad:
        ToCampaignTab();
        Click(kGetCampaignsButton);
        PickCampaign(0);
        Click(kGetItemsButton);
        PickItem(0);
        Spoil();
        break;
    }
    ClearMessages();
    ChooseMenuWhileSpoilt();
    test::ResetPeakMemory();
    const long peakBefore = PeakMemoryMegabytes();
    switch (Run()) {
    case RunCase::Analysis:
        ui.SelectMenu(kStartQueryMenu);
        break;
    case RunCase::Rerank:
        ui.SelectMenu(kRecheckRankMenu);
        break;
    case RunCase::Metrics:
        ui.SelectMenu(kFetchDataMenu);
        break;
    case RunCase::BroadMining:
    case RunCase::LevelOneMining:
    case RunCase::LevelTwoMining:
        Click(kAutoMineButton);
        break;
    case RunCase::FastMining:
        Click(kFastMineButton);
        break;
    case RunCase::CampaignLoad:
        Click(kGetCampaignsButton);
        break;
    case RunCase::ItemLoad:
        Click(kGetItemsButton);
        break;
    case RunCase::KeywordLoad:
        Click(kGetKeywordsButton);
        break;
    }

    // ---- what every cell shares ----
    ASSERT_TRUE(spoilt) << "the run never reached the point where the services turn";
    EXPECT_TRUE(state.runs.Going().empty());
    EXPECT_TRUE(menuRan) << "no events ran while the spoilt request was out";
    EXPECT_TRUE(runGoingAtMenu) << "the menu waited for the run's end";
    if (Kind() == Misbehaviour::Hang) {
        EXPECT_TRUE(heldAtMenu) << "events did not run while the service held the request";
    }
    EXPECT_EQ(ui.OpenedAddresses().size(), 1u);
    const Lists after = Snapshot();
    EXPECT_FALSE(AnyStrayBytes(after.rank) || AnyStrayBytes(after.mining) ||
                 AnyStrayBytes(after.firstWork) || AnyStrayBytes(after.secondWork) ||
                 AnyStrayBytes(std::vector{after.campaigns, after.items}));
    const std::vector<std::string> messages = NewMessages();
    for (const std::string& message : messages)
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    if (Kind() == Misbehaviour::Oversized || Kind() == Misbehaviour::OversizedUnannounced) {
        const long grown = PeakMemoryMegabytes() - peakBefore;
        std::cout << "peak memory " << PeakMemoryMegabytes() << " MB, grew by " << grown << " MB\n";
#ifndef __SANITIZE_ADDRESS__
        // At most the part read up to the limit, in room that never grows past it; nothing kept
        // from one request to the next. (The sanitizer's allocator holds freed blocks back, so
        // not there.)
        EXPECT_LT(grown, 2 * static_cast<long>(kMaxReplyBytes >> 20));
#endif
    }

    // ---- what each run leaves ----
    using Lines = std::vector<std::string>;
    switch (Run()) {
    case RunCase::Analysis: {
        // The first keyword came whole; the other two met the spoilt services, and the run
        // says so once.
        ASSERT_EQ(after.rank.size(), kRankWords.size());
        EXPECT_EQ(after.rank[0], before.rank[0]);
        for (std::size_t row = 1; row < after.rank.size(); ++row) {
            if (effect.backOfficeData) {
                EXPECT_FALSE(after.rank[row][rc::kRatio].empty()) << "row " << row;
            } else {
                EXPECT_TRUE(RankFiguresEmpty(after.rank[row])) << "row " << row;
            }
        }
        EXPECT_EQ(messages,
                  Lines{effect.backOfficeFailure ? FailureLine(*effect.backOfficeFailure)
                                                 : std::string(ranking_texts::kAnalysisDone)});
        break;
    }
    case RunCase::Rerank: {
        ASSERT_EQ(after.rank.size(), before.rank.size());
        for (std::size_t row = 0; row < after.rank.size(); ++row) {
            std::vector<Text> expected = before.rank[row];
            std::vector<Text> got = after.rank[row];
            // The rank as a reply with records gave it; an empty reply writes none.
            if (row == 2 && effect.backOfficeData) {
                EXPECT_FALSE(got[rc::kRank].empty());
                expected[rc::kRank] = got[rc::kRank];
            }
            EXPECT_EQ(got, expected) << "row " << row;
        }
        if (effect.backOfficeFailure) {
            EXPECT_EQ(messages, Lines{FailureLine(*effect.backOfficeFailure)});
            EXPECT_TRUE(ui.BalloonTips().empty());
        } else {
            EXPECT_EQ(messages, Lines{});
            EXPECT_EQ(ui.BalloonTips().size(), 1u);
        }
        break;
    }
    case RunCase::Metrics: {
        ASSERT_EQ(after.mining.size(), 3u);
        EXPECT_EQ(after.mining[0], before.mining[0]);
        EXPECT_EQ(after.mining[1], before.mining[1]);
        if (effect.backOfficeData) {
            EXPECT_FALSE(after.mining[2][mining_columns::kImpressions].empty());
        } else {
            EXPECT_TRUE(MetricsFiguresEmpty(after.mining[2]));
        }
        // Both services answered for the first keywords: the empty cells say the rest.
        EXPECT_EQ(messages, Lines{});
        break;
    }
    case RunCase::BroadMining:
    case RunCase::LevelOneMining:
    case RunCase::LevelTwoMining:
    case RunCase::FastMining: {
        EXPECT_TRUE(StartsWith(after.mining, before.mining));
        EXPECT_TRUE(StartsWith(after.firstWork, before.firstWork));
        EXPECT_TRUE(StartsWith(after.secondWork, before.secondWork));
        // The broad run's words come from the back office, the others' from the suggestions
        // (fast mining's later words from the back office again): either gives words alike.
        if (effect.backOfficeData) {
            EXPECT_GT(after.mining.size(), before.mining.size());
        } else {
            EXPECT_EQ(after.mining, before.mining);
        }
        // Rows came before the services turned, so the run ends with its completion.
        const std::string_view done =
            Run() == RunCase::LevelTwoMining ? mining_texts::kLevelTwoMiningDone
            : Run() == RunCase::FastMining   ? mining_texts::kFastMiningDone
                                             : mining_texts::kAutoMiningDone;
        EXPECT_EQ(messages, Lines{std::string(done)});
        break;
    }
    case RunCase::CampaignLoad:
    case RunCase::ItemLoad:
    case RunCase::KeywordLoad: {
        std::size_t entries = 0;
        std::size_t expected = 0;
        if (Run() == RunCase::CampaignLoad) {
            entries = after.campaigns.size();
            expected = 2;
        } else if (Run() == RunCase::ItemLoad) {
            entries = after.items.size();
            expected = 2;
            EXPECT_EQ(after.campaigns, before.campaigns);
        } else {
            EXPECT_TRUE(ui.IsWindowOpen(WindowId::Analysis));
            entries = after.rank.size();
            expected = kRankWords.size();
            EXPECT_EQ(after.campaigns, before.campaigns);
            EXPECT_EQ(after.items, before.items);
        }
        if (Kind() == Misbehaviour::InvalidBytes) {
            EXPECT_GE(entries + 1, expected) << "stray bytes spoil one entry at most";
            EXPECT_LE(entries, expected) << "stray bytes make no entry of their own";
        } else {
            EXPECT_EQ(entries, effect.backOfficeData ? expected : 0u);
        }
        EXPECT_EQ(messages, effect.backOfficeFailure ? Lines{FailureLine(*effect.backOfficeFailure)}
                                                     : Lines{});
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRunAndMisbehaviour, ServiceFaults,
    ::testing::Combine(
        ::testing::Values(RunCase::Analysis, RunCase::Rerank, RunCase::Metrics,
                          RunCase::BroadMining, RunCase::LevelOneMining, RunCase::LevelTwoMining,
                          RunCase::FastMining, RunCase::CampaignLoad, RunCase::ItemLoad,
                          RunCase::KeywordLoad),
        ::testing::Values(Misbehaviour::Delay, Misbehaviour::Hang, Misbehaviour::ErrorStatus,
                          Misbehaviour::Truncated, Misbehaviour::Oversized,
                          Misbehaviour::OversizedUnannounced, Misbehaviour::InvalidBytes,
                          Misbehaviour::Reset, Misbehaviour::Empty)),
    [](const ::testing::TestParamInfo<Cell>& info) {
        return std::string(NameOf(std::get<0>(info.param))) + "_" + NameOf(std::get<1>(info.param));
    });

} // namespace
} // namespace dalmiro::test
