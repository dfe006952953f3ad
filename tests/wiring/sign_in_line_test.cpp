// A new merchant against a back office that turns every request away for want of a session, in
// each of the ways a back office does: every command that needs the back office gives the one
// sign-in line, once, through the program's real bindings and HTTP layer.
#include "support/canned_back_office_fixture.h"

#include "app/notice_texts.h"

#include <functional>
#include <ostream>

namespace dalmiro::test {
namespace {

// How the back office refuses; `answer` sets it up on every back-office path.
struct Refusal {
    const char* name;
    std::function<void(CannedServer&, const std::string& path)> answer;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

const char* const kBackOfficePaths[] = {
    "/bpenv/getLoginUserInfo.htm", "/campaign/getCampaignDetailInfo.htm",
    "/adgroup/adGroupList.htm",    "/bidword/list.htm",
    "/bidword/updatePrice.htm",
};

const Refusal kRefusals[] = {
    {"JsonNotSignedIn",
     [](CannedServer& s, const std::string& path) {
         s.Answer(path, {R"({"code":"401","msg":"未登录"})"});
     }},
    {"JsonPleaseSignIn",
     [](CannedServer& s, const std::string& path) {
         s.Answer(path, {R"({"success":false,"message":"请登录"})"});
     }},
    {"JsonSignInTimedOut",
     [](CannedServer& s, const std::string& path) {
         s.Answer(path, {R"({"isSuccess":false,"errorMsg":"登录超时"})"});
     }},
    {"Status401",
     [](CannedServer& s, const std::string& path) {
         s.Answer(path, {"", 401});
     }},
    {"Status403",
     [](CannedServer& s, const std::string& path) {
         s.Answer(path, {"<html>Forbidden</html>", 403});
     }},
    {"RedirectToTheSignInPage",
     [](CannedServer& s, const std::string& path) {
         s.Redirect(path, "/member/login.jhtml?redirectURL=" + path);
         s.Answer("/member/login.jhtml", {"<html><form>账户名 密码</form></html>"});
     }},
    {"RedirectToTheSignInFragment",
     [](CannedServer& s, const std::string& path) {
         s.Redirect(path, "/#!/login");
         s.Answer("/", {"<html><body>直通车</body></html>"});
     }},
};

class SignInLineTest : public CannedBackOfficeTest, public ::testing::WithParamInterface<Refusal> {
  protected:
    void SetUp() override {
        for (const char* path : kBackOfficePaths)
            GetParam().answer(canned, path);
    }
    // The messages shown since `from`, as UTF-8.
    std::vector<std::string> ToldSince(std::size_t from) {
        const auto all = MessageTexts();
        if (from > all.size())
            return {"(fewer messages than " + std::to_string(from) + ")"};
        return {all.begin() + static_cast<long>(from), all.end()};
    }
    const std::vector<std::string> signInLine{std::string(notice_texts::kSignIn)};
};

TEST_P(SignInLineTest, ANewMerchantIsAskedToSignInOncePerCommand) {
    // Signed in nowhere, the merchant goes to the second tab: the token fetch finds none, and a
    // tab change says nothing.
    SwitchTab(kCampaignTab);
    EXPECT_EQ(state.platform.loginToken, "");
    EXPECT_TRUE(ui.Messages().empty());

    Click(kGetCampaignsButton);
    EXPECT_EQ(ToldSince(0), signInLine);
    EXPECT_TRUE(ComboItems(kCampaignCombo).empty());

    // With choices left from earlier, the other commands are refused the same way.
    state.platform.campaignIds.Set(1, 45);
    ui.ComboInsertItem(kCampaignCombo, 0, Gbk("计划"));
    PickCampaign(0);
    Click(kGetItemsButton);
    EXPECT_EQ(ToldSince(1), signInLine);
    EXPECT_TRUE(ComboItems(kItemCombo).empty());

    state.platform.adGroupIds.Set(1, "678");
    ui.ComboInsertItem(kItemCombo, 0, Gbk("宝贝"));
    PickItem(0);
    Click(kGetKeywordsButton);
    EXPECT_TRUE(ui.IsWindowOpen(WindowId::Analysis));
    EXPECT_TRUE(RankRows().empty());
    EXPECT_EQ(ToldSince(2), signInLine);

    // A bid update: without a token nothing is sent; with a token the back office refuses it.
    ui.AddListRow(kRankList, {"1", Gbk("连衣裙"), Gbk("0.35元"), "", "", "", "", "", "", "123"});
    UpdateBid(0, "1");
    EXPECT_EQ(ToldSince(3), signInLine);
    state.platform.loginToken = "token-of-an-old-session";
    UpdateBid(0, "1");
    EXPECT_EQ(ToldSince(4), signInLine);
    int posts = 0;
    for (const CannedRequest& request : canned.Requests())
        posts += request.method == "POST" ? 1 : 0;
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ui.ListCellText(kRankList, 0, rank_columns::kBid), Gbk("0.35元"));
    EXPECT_TRUE(ui.BalloonTips().empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, SignInLineTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace dalmiro::test
