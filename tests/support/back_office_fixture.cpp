/*
 * Sets up and drives the back-office fixture. The constructor starts the substitute server before
 * the context is built, so the hosts it receives point at a live loopback address, and the process
 * cookie store is cleared both before the server starts and after it stops. The helpers act on the
 * in-memory windows as a user would: each click or pick reaches the binding table at once. Readers
 * return the combos, the ranking list and the message boxes, with message texts converted from GBK
 * to UTF-8.
 */
#include "support/back_office_fixture.h"

#include "net/cookie_store.h"
#include "support/app_harness.h"
#include "support/sim_sign_in.h"

namespace dalmiro::test {

namespace {

// Runs inside ctx's initialiser, after server (declared earlier) exists, so cookies are cleared
// and the server listens before HostsAt reads its address. A failed start is recorded as a gtest
// failure, but the URL is still returned.
std::string StartedBaseUrl(sim::SimServer& server) {
    ClearCookies();
    EXPECT_TRUE(server.Start());
    return server.BaseUrl();
}

} // namespace

BackOfficeTest::BackOfficeTest() : ctx{ui, state, process, HostsAt(StartedBaseUrl(server))} {
    DispatchUiEvents(ui, ctx);
}

BackOfficeTest::~BackOfficeTest() {
    server.Stop();
    ClearCookies();
}

void BackOfficeTest::SignIn() {
    SignInOverHttp(server);
}

void BackOfficeTest::SwitchTab(int tab) {
    ui.SelectTab(kTabs, tab);
}

void BackOfficeTest::Click(ControlId button) {
    ui.Fire(button, EventKind::Clicked);
}

void BackOfficeTest::PickCampaign(int index) {
    ui.SetComboSelectedIndex(kCampaignCombo, index);
}

void BackOfficeTest::PickItem(int index) {
    ui.SetComboSelectedIndex(kItemCombo, index);
}

// The order matters: each pick selects among the items that the button press before it loaded into
// the combo.
void BackOfficeTest::OpenRanking(int campaign, int item) {
    SignIn();
    SwitchTab(kCampaignTab);
    Click(kGetCampaignsButton);
    PickCampaign(campaign);
    Click(kGetItemsButton);
    PickItem(item);
    Click(kGetKeywordsButton);
}

void BackOfficeTest::UpdateBid(int row, std::optional<std::string> typed) {
    ui.SelectListRows(kRankList, {row});
    // A missing `typed` scripts nullopt as the answer; otherwise the UTF-8 text is converted to
    // GBK first.
    ui.ScriptTextAnswer(typed ? std::optional<Text>(Gbk(*typed)) : std::nullopt);
    ui.SelectMenu(kUpdateBidMenu);
}

std::vector<Text> BackOfficeTest::ComboItems(ControlId combo) {
    std::vector<Text> items;
    for (int i = 0; i < ui.ComboItemCount(combo); ++i)
        items.push_back(ui.ComboItemText(combo, i));
    return items;
}

std::vector<std::vector<Text>> BackOfficeTest::RankRows() {
    return ui.ListRows(kRankList);
}

std::vector<std::string> BackOfficeTest::MessageTexts() {
    std::vector<std::string> texts;
    for (const ShownMessage& message : ui.Messages())
        texts.push_back(GbkToUtf8(message.text));
    return texts;
}

// Example: count 2 and firstId 100 give ids "100" and "101", titled "计划100" and "计划101", with the
// third member left empty. A count of zero or less gives no campaigns.
std::vector<sim::SimCampaign> NumberedCampaigns(int count, long long firstId) {
    std::vector<sim::SimCampaign> campaigns;
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(firstId + i);
        campaigns.push_back({id, "计划" + id, {}});
    }
    return campaigns;
}

} // namespace dalmiro::test
