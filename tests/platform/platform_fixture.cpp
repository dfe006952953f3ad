/*
 * Gives each platform test an in-memory Ui, fresh state and a simulated back office that is
 * started before the context is built, with the hosts pointed at its base URL. Every Ui event is
 * routed back to DispatchEvent with that context. The helpers act as a user would, by selecting
 * tabs, firing clicks, picking combo entries and scripting prompt answers, and they read results
 * back from the Ui. Cookies are cleared before the server starts and after it stops, so no sign-in
 * carries from one test to the next.
 */
#include "platform_fixture.h"

#include "net/cookie_store.h"
#include "support/sim_sign_in.h"

namespace dalmiro::test {

namespace {

std::string StartedBaseUrl(sim::SimServer& server) {
    ClearCookies();
    EXPECT_TRUE(server.Start());
    return server.BaseUrl();
}

} // namespace

PlatformTest::PlatformTest() : ctx{ui, state, HostsAt(StartedBaseUrl(server))} {
    ui.SetEventSink(
        [this](WindowId window, std::string_view source, EventKind event, const EventArgs& args) {
            DispatchEvent(ctx, window, source, event, args);
        });
}

PlatformTest::~PlatformTest() {
    server.Stop();
    ClearCookies();
}

void PlatformTest::SignIn() {
    SignInOverHttp(server);
}

void PlatformTest::SwitchTab(int tab) {
    ui.SelectTab(kTabs, tab);
}

void PlatformTest::Click(ControlId button) {
    ui.Fire(button, EventKind::Clicked);
}

void PlatformTest::PickCampaign(int index) {
    ui.SetComboSelectedIndex(kCampaignCombo, index);
}

void PlatformTest::PickItem(int index) {
    ui.SetComboSelectedIndex(kItemCombo, index);
}

// Each click needs the list filled by the click before it: campaigns are fetched before one is
// picked, then items before an item, and only then keywords. Tab 1 is the ranking tab.
void PlatformTest::OpenRanking(int campaign, int item) {
    SignIn();
    SwitchTab(1);
    Click(kGetCampaignsButton);
    PickCampaign(campaign);
    Click(kGetItemsButton);
    PickItem(item);
    Click(kGetKeywordsButton);
}

void PlatformTest::UpdateBid(int row, std::optional<std::string> typed) {
    ui.SelectListRows(kRankList, {row});
    // The selected row and the prompt answer are set before the menu is chosen, so both are in
    // place when its handler runs; nullopt scripts no typed answer.
    ui.ScriptTextAnswer(typed ? std::optional<Text>(Gbk(*typed)) : std::nullopt);
    ui.SelectMenu(kUpdateBidMenu);
}

std::vector<Text> PlatformTest::ComboItems(ControlId combo) {
    std::vector<Text> items;
    for (int i = 0; i < ui.ComboItemCount(combo); ++i)
        items.push_back(ui.ComboItemText(combo, i));
    return items;
}

std::vector<std::vector<Text>> PlatformTest::RankRows() {
    return ui.ListRows(kRankList);
}

std::vector<std::string> PlatformTest::MessageTexts() {
    std::vector<std::string> texts;
    for (const ShownMessage& message : ui.Messages())
        texts.push_back(GbkToUtf8(message.text));
    return texts;
}

// Ids run on from firstId, each name is "计划" followed by its id, and there are no items. For
// example, count 2 from 100 gives "100" and "101".
std::vector<sim::SimCampaign> NumberedCampaigns(int count, long long firstId) {
    std::vector<sim::SimCampaign> campaigns;
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(firstId + i);
        campaigns.push_back({id, "计划" + id, {}});
    }
    return campaigns;
}

} // namespace dalmiro::test
