#pragma once
// The in-memory windows wired to the program's binding table (with the recording process), in
// front of a substitute back office on loopback reached through the real HTTP layer and the
// process cookie store. No event pump is installed: queued actions run at the commands' own
// ProcessPendingEvents calls, so "at the second row" is exact.
#include "app/context.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "sim/sim_server.h"
#include "support/memory_ui.h"
#include "support/recording_process.h"
#include "wiring/bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dalmiro::test {

using namespace main_window;
using ranking_window::kRankList;
using ranking_window::kUpdateBidMenu;
namespace rank_columns = ranking_window::rank_columns;

class BackOfficeTest : public ::testing::Test {
  public:
    BackOfficeTest();
    ~BackOfficeTest() override;

    // Posts the sign-in form over HTTP, so the session cookie lands in the process store the
    // way the browser view's cookies do.
    void SignIn();
    void SwitchTab(int tab);
    void Click(ControlId button);
    void PickCampaign(int index);
    void PickItem(int index);
    // Signs in, switches tabs, loads and picks the campaign and the item, and presses
    // "获取关键词".
    void OpenRanking(int campaign, int item);
    // Selects the ranking row, answers the bid question with `typed` (UTF-8) and runs
    // "更新出价".
    void UpdateBid(int row, std::optional<std::string> typed);

    std::vector<Text> ComboItems(ControlId combo);
    std::vector<std::vector<Text>> RankRows();
    // The texts of the message boxes shown so far, as UTF-8.
    std::vector<std::string> MessageTexts();

    sim::SimServer server;
    MemoryUi ui;
    ProgramState state;
    RecordingProcess process;
    AppContext ctx;
};

// Campaigns of `count` entries whose ids and titles are numbered from `first`.
std::vector<sim::SimCampaign> NumberedCampaigns(int count, long long firstId);

} // namespace dalmiro::test
