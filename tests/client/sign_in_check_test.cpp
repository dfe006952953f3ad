// Not signed in, told from general signs: a refusing status, a redirect to a sign-in page, a JSON
// refusal, an empty token; and the reading of a reply's outermost members behind them.
#include "client/reply_members.h"
#include "client/sign_in_check.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(IsSignInRedirect, ASegmentOfThePathOrFragmentNamesALogin) {
    const std::string asked = "http://bo.example/campaign/getCampaignDetailInfo.htm?type=0";
    const struct {
        std::string finalUrl;
        bool signIn;
    } cases[] = {
        {"https://login.example/member/login.jhtml?redirectURL=%2Fcampaign", true},
        {"http://bo.example/#!/login", true},
        {"http://bo.example/index.htm#/login?from=campaign", true},
        {"http://bo.example/userLogin.htm", true},
        {"http://bo.example/passport/signin", true},
        {"http://bo.example/LOGON.ASPX", true},
        {"http://bo.example/sign-in/", true},
        // Not redirected: the address asked for, even one that speaks of logins, is no sign.
        {asked, false},
        {"", false},
        // Redirected, but not to a sign-in page.
        {"http://bo.example/campaign/list.htm", false},
        {"http://bo.example/bpenv/getLoginUserInfo.htm", false}, // "login" only in the middle
        {"http://login.example/home.htm", false},                // the host does not count
        {"http://bo.example/home.htm?next=/login", false},       // nor the query
        {"http://bo.example/home.htm#!/campaigns", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSignInRedirect(asked, c.finalUrl), c.signIn) << c.finalUrl;
}

TEST(IsSignInAnswer, ARefusalSpeaksOfSigningInAtTheTopOfTheReply) {
    const struct {
        const char* body;
        bool signIn;
    } cases[] = {
        {R"({"code":"401","msg":"未登录"})", true},
        {R"({"code":403})", true},
        {R"({"success":false,"msg":"请登录"})", true},
        {R"({"success":false,"message":"登录超时，请重新登录"})", true},
        {R"({"success":false,"code":"601","msg":"未登录"})", true},
        {R"({"success":false,"code":"602","msg":"token无效"})", true},
        {R"({"code":"NOT_LOGIN"})", true},
        {R"({"errorCode":"SESSION_EXPIRED"})", true},
        {R"({"status":401,"error":"Unauthorized"})", true},
        {R"( {"msg":"\u672a\u767b\u5f55"} )", true}, // 未登录, written with escapes
        {R"({"ok":false,"info":"请先登陆"})", true}, // the common misspelling
        // Success answers, failures of another kind, and data that merely mentions a login.
        {R"({"success":true,"code":"200","msg":"操作成功","result":{"token":"t"}})", false},
        {R"({"code":"200","msg":"登录成功"})", false},
        {R"({"success":false,"code":"605","msg":"出价无效"})", false},
        {R"({"result":[{"title":"未登录用户专享","msg":"请登录"}]})", false},
        {R"({"title":"未登录"})", false},
        {"<html><form action=\"/login.htm\">请登录</form></html>", false},
        {"", false},
        {R"({"code":"4010"})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSignInAnswer(c.body), c.signIn) << c.body;
}

TEST(IsSignInRefusal, AnyOfTheSignsIsEnough) {
    const std::string url = "http://bo.example/bidword/list.htm";
    const std::string listReply = R"({"success":true,"result":{"keywords":[]}})";
    const struct {
        const char* what;
        ServiceReply reply;
        bool signIn;
    } cases[] = {
        {"a list", {url, listReply, 200, url}, false},
        {"status 401", {url, listReply, 401, url}, true},
        {"status 403", {url, "", 403, url}, true},
        {"status 404", {url, "", 404, url}, false},
        {"the sign-in page", {url, "<html></html>", 200, "http://bo.example/#!/login"}, true},
        {"a JSON refusal", {url, R"({"code":"401","msg":"未登录"})", 200, url}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSignInRefusal(c.reply), c.signIn) << c.what;
}

TEST(TopLevelMembers, ReadsTheOutermostObjectOnly) {
    using Members = std::vector<std::pair<std::string, std::string>>;
    const auto read = [](std::string_view text) {
        Members members;
        for (const JsonMember& member : TopLevelMembers(text))
            members.emplace_back(member.name, member.value);
        return members;
    };
    const struct {
        const char* text;
        Members members;
    } cases[] = {
        {R"({"success":false,"code":"601","msg":"未登录"})",
         {{"success", "false"}, {"code", "601"}, {"msg", "未登录"}}},
        // Nested values are skipped whole, strings in them too.
        {R"({"result":{"msg":"}{\"","list":[1,[2]]},"code":0})", {{"result", "{"}, {"code", "0"}}},
        {"\xEF\xBB\xBF \r\n{ \"a\" : \"x\\\"y\\\\z\\u4e2d\" , \"b\":null }",
         {{"a", "x\"y\\z中"}, {"b", "null"}}},
        {R"({"e":"\ud83d\ude00","bad":"\uzz"})",
         {{"e", "\xF0\x9F\x98\x80"}, {"bad", "\xEF\xBF\xBDzz"}}},
        // Not an object, or malformed: what was read before the fault is kept.
        {R"([{"code":"401"}])", {}},
        {"<html>{\"code\":\"401\"}</html>", {}},
        {"", {}},
        {"{}", {}},
        {R"({"a":"1","b" "2"})", {{"a", "1"}}},
        {R"({"a":"unclosed)", {}},
        {R"({"a":{"b":1)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.text), c.members) << c.text;
}

} // namespace
} // namespace dalmiro
