// The tab change fetches the page token again, whichever tab becomes current.
#include "support/back_office_fixture.h"

namespace dalmiro::test {
namespace {

TEST_F(BackOfficeTest, EveryTabChangeFetchesTheTokenAgain) {
    server.Data().SetFixedToken("first");
    SwitchTab(kCampaignTab);
    EXPECT_EQ(state.platform.loginToken, "") << "not signed in yet";

    SignIn();
    SwitchTab(kMiningTab);
    EXPECT_EQ(state.platform.loginToken, "first");

    // A new session with a new token replaces the old token at the next change, whichever tab.
    server.SignOutEveryone();
    server.Data().SetFixedToken("a+b/c=%");
    SignIn();
    SwitchTab(kSignInTab);
    EXPECT_EQ(state.platform.loginToken, "a+b/c=%");

    // Signed out: the next change empties the token; nothing is said on a tab change.
    server.SignOutEveryone();
    SwitchTab(kCampaignTab);
    EXPECT_EQ(state.platform.loginToken, "");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(BackOfficeTest, AnUnreachableBackOfficeEmptiesTheToken) {
    SignIn();
    SwitchTab(kCampaignTab);
    ASSERT_FALSE(state.platform.loginToken.empty());
    server.Stop();
    SwitchTab(kMiningTab);
    EXPECT_EQ(state.platform.loginToken, "");
}

} // namespace
} // namespace dalmiro::test
