/*
 * Builds the program world that the re-entry tests drive, fills its windows and tears it down. The
 * constructor depends on the header declaring `server` before `ctx`: the context's hosts come from
 * the base URL of a server that is already running. It then binds the UI events, roots both
 * program folders and the history database in the scratch folder, and sets the report range.
 * `Prepare` loads the server with related words, completions and figures. It then signs in over
 * HTTP, opens the ranking window through the campaign, item and keyword buttons, lists mining
 * rows, and types the seed, delay and region text. `Refill` restores only what a run closed or
 * emptied, and the destructor stops the server and clears cookies.
 */
#include "robust/reentry_world.h"

#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "history/history_store.h"
#include "net/cookie_store.h"
#include "support/app_harness.h"
#include "support/sim_sign_in.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <stdlib.h>

namespace dalmiro::test {
namespace {

namespace mw = main_window;

// Cookies are cleared before the server starts, so no session from an earlier world is sent to
// this one. A failed start only fails the test, and the URL is returned anyway.
std::string StartedBaseUrl(sim::SimServer& server) {
    ClearCookies();
    EXPECT_TRUE(server.Start());
    return server.BaseUrl();
}

// Lines that differ after their digits are taken away (letters stand for the numbers), each
// given a few times with numbers in it, as a pasted report of orders by city would be.
Text LargeRegionPaste() {
    // Each name is `n` written in base 26 with the lowest digit first. For example, 0 gives "a"
    // (the `empty()` test makes the loop run once) and 27 gives "bb".
    Text paste;
    for (int n = 0; n < 1500; ++n) {
        std::string name;
        for (int rest = n; rest > 0 || name.empty(); rest /= 26)
            name += static_cast<char>('a' + rest % 26);
        // `n % 3` gives each name one, two or three copies in turn, so the 1500 names make 3000
        // lines.
        for (int copy = 0; copy < 1 + n % 3; ++copy)
            paste += Gbk("浙江省") + name + Gbk("市") + std::to_string(copy) + "\r\n";
    }
    return paste;
}

} // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dalmiro-reentry-XXXXXX").string();
    // `mkdtemp` overwrites the XXXXXX in the pattern's own buffer, so on success `pattern` holds
    // the created path. On failure the path stays empty and the test fails.
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    EXPECT_FALSE(path_.empty());
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    // The `error_code` overload reports a failure instead of throwing, so the destructor never
    // throws.
    std::filesystem::remove_all(path_, error);
}

ReentryWorld::ReentryWorld() : ctx{ui, state, process, HostsAt(StartedBaseUrl(server))} {
    DispatchUiEvents(ui, ctx);
    // User data sits in a "data" subfolder of the scratch folder, so it is removed together with
    // the folder.
    ctx.folders = {.program = folder.Path(), .userData = folder.Path("data")};
    state.report = {"2024-5-13", "2024-5-19"};
    // The history file is in the scratch folder, so each world starts with an empty history.
    state.history.UseFile(folder.Path("history.sqlite3"), OpenHistoryStore);
}

ReentryWorld::~ReentryWorld() {
    server.Stop();
    ClearCookies();
}

bool ReentryWorld::Prepare(RegionPaste paste) {
    // Words for the mining runs: the seed's related words, their completions and figures.
    const std::vector<std::string> related = {"雪纺连衣裙", "碎花连衣裙", "长袖连衣裙",
                                              "夏季连衣裙", "半身裙",     "连衣裙女"};
    sim::SimData& data = server.Data();
    data.SetRelatedWords("连衣裙", related);
    std::vector<sim::SimRelatedWord> figures;
    for (std::size_t i = 0; i < related.size(); ++i) {
        // The pv and competition figures grow with the index, so each word's figures differ. The
        // third word, for example, gets pv "1002" and competition "52".
        figures.push_back({.word = related[i],
                           .pv = std::to_string(1000 + i),
                           .click = "10",
                           .avgPrice = "80",
                           .competition = std::to_string(50 + i),
                           .ctr = "2.5",
                           .cvr = "4",
                           .avgPriceYuan = "0.8"});
        std::vector<sim::SimSuggestion> completions;
        for (const char* tail : {"新款", "大码", "显瘦"}) {
            sim::SimSuggestion completion;
            completion.typed = related[i] + tail;
            completion.count = 1;
            completions.push_back(std::move(completion));
        }
        data.SetSuggestions(related[i], std::move(completions));
        // Each related word gets two related words of its own, so mining has a second level to
        // reach.
        data.SetRelatedWords(related[i], {related[i] + "2024", related[i] + "修身"});
    }
    // Set after the loop because the loop fills `figures`, which is then moved in.
    data.SetRelatedWordFigures("连衣裙", std::move(figures));

    SignInOverHttp(server);
    ui.SelectTab(mw::kTabs, mw::kCampaignTab);
    OpenRanking();
    const int ranked = ui.ListRowCount(ranking_window::kRankList);
    // More than one row shows that the campaign, item and keyword requests all reached the sign-in
    // session.
    EXPECT_GT(ranked, 1) << "the ranking window did not open on its keywords";

    ui.SelectTab(mw::kTabs, mw::kMiningTab);
    ListMiningRows();
    ui.SetText(mw::kSeedBox, Gbk("连衣裙"));
    ui.SetText(mw::kDelayBox, "10");
    ui.SetText(mw::kRegionText, paste == RegionPaste::Large
                                    ? LargeRegionPaste()
                                    : Gbk("浙江省杭州市\r\n江苏省南京市\r\n浙江省宁波市\r\n"));
    ui.AddListRow(mw::kRegionList, {"1", Gbk("浙江"), "2"});
    return ranked > 1;
}

void ReentryWorld::Refill() {
    // The ranking window is reopened when it is closed or its list is empty; otherwise it is kept
    // as the run left it.
    if (!ui.IsWindowOpen(WindowId::Analysis) || ui.ListRowCount(ranking_window::kRankList) == 0)
        OpenRanking();
    if (ui.ListRowCount(mw::kMiningList) == 0)
        ListMiningRows();
    // The seed is typed again every time, whatever the run left in the box.
    ui.SetText(mw::kSeedBox, Gbk("连衣裙"));
}

void ReentryWorld::OpenRanking() {
    // The order matters: each combo can only be set after the click that fills it, and keywords
    // are requested for the chosen campaign and item.
    ui.Fire(mw::kGetCampaignsButton, EventKind::Clicked);
    ui.SetComboSelectedIndex(mw::kCampaignCombo, 0);
    ui.Fire(mw::kGetItemsButton, EventKind::Clicked);
    ui.SetComboSelectedIndex(mw::kItemCombo, 0);
    ui.Fire(mw::kGetKeywordsButton, EventKind::Clicked);
    ui.SelectListRows(ranking_window::kRankList, {0});
}

void ReentryWorld::ListMiningRows() {
    int n = 0;
    // The first word appears twice, so the list holds a duplicate keyword at rows 1 and 5.
    for (const char* word : {"连衣裙", "雪纺连衣裙", "碎花连衣裙", "半身裙", "连衣裙"}) {
        std::vector<Text> row(mw::mining_columns::kCount);
        row[mw::mining_columns::kNumber] = std::to_string(++n);
        row[mw::mining_columns::kKeyword] = Gbk(word);
        ui.AddListRow(mw::kMiningList, std::move(row));
    }
    // The state's list is reset from the keyword column as shown, so it matches the rows that were
    // just added.
    state.mining.listed.Reset(ui.ListColumnTexts(mw::kMiningList, mw::mining_columns::kKeyword));
    // Rows 0 and 2 are selected, which holds the first keyword and a different word.
    ui.SelectListRows(mw::kMiningList, {0, 2});
}

} // namespace dalmiro::test
