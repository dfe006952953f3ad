#include "client/sign_in_check.h"

#include "client/reply_members.h"
#include "client/request_values.h"

#include <algorithm>
#include <array>

namespace dalmiro {
namespace {

// Page names for signing in, lower case: a segment named for one starts or ends with it.
constexpr std::array<std::string_view, 5> kSignInPageNames = {"login", "logon", "signin", "sign_in",
                                                              "sign-in"};

// Words by which a code or message speaks of signing in, the page token or the session. The
// reply is UTF-8, so the Chinese words are compared as UTF-8 bytes (登录, and the common
// misspelling 登陆); the others ignore ASCII case.
constexpr std::array<std::string_view, 2> kSignInWordsChinese = {"登录", "登陆"};
constexpr std::array<std::string_view, 6> kSignInWords = {"login",   "logon", "signin",
                                                          "sign in", "token", "session"};

bool NamesSignInPage(std::string_view segment) {
    const std::string stem = AsciiLower(segment.substr(0, segment.find('.')));
    return std::ranges::any_of(kSignInPageNames, [&stem](std::string_view name) {
        return stem.starts_with(name) || stem.ends_with(name);
    });
}

// Whether a segment of the text, split at '/' (and, in a fragment, at '!'), names a sign-in page.
bool AnySegmentNamesSignIn(std::string_view text, std::string_view separators) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start && NamesSignInPage(text.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

bool SpeaksOfSignIn(std::string_view text) {
    if (std::ranges::any_of(kSignInWordsChinese, [text](std::string_view word) {
            return text.find(word) != std::string_view::npos;
        }))
        return true;
    const std::string lower = AsciiLower(text);
    return std::ranges::any_of(kSignInWords, [&lower](std::string_view word) {
        return lower.find(word) != std::string::npos;
    });
}

} // namespace

bool IsSignInRefusal(const ServiceReply& reply) {
    return IsSignInStatus(reply.status) || IsSignInRedirect(reply.url, reply.finalUrl) ||
           IsSignInAnswer(reply.body);
}

bool IsSignInStatus(int status) {
    return status == 401 || status == 403;
}

bool IsSignInRedirect(std::string_view askedUrl, std::string_view finalUrl) {
    if (finalUrl.empty() || finalUrl == askedUrl)
        return false;
    // After the scheme and host: the path up to the query or fragment, and the fragment up to
    // a query of its own.
    std::size_t pathStart = 0;
    if (const std::size_t scheme = finalUrl.find("://"); scheme != std::string_view::npos)
        pathStart = finalUrl.find_first_of("/?#", scheme + 3);
    if (pathStart == std::string_view::npos)
        return false;
    const std::string_view rest = finalUrl.substr(pathStart);
    const std::size_t fragmentAt = rest.find('#');
    const std::string_view path = rest.substr(0, std::min(rest.find('?'), fragmentAt));
    std::string_view fragment =
        fragmentAt == std::string_view::npos ? std::string_view() : rest.substr(fragmentAt + 1);
    fragment = fragment.substr(0, fragment.find('?'));
    return AnySegmentNamesSignIn(path, "/") || AnySegmentNamesSignIn(fragment, "/!");
}

bool IsSignInAnswer(std::string_view body) {
    const std::vector<JsonMember> members = TopLevelMembers(body);
    if (SaysSucceeded(members))
        return false;
    return std::ranges::any_of(members, [](const JsonMember& member) {
        const bool code = IsResultCodeName(member.name) || IsErrorCodeName(member.name);
        if (const auto number = WholeNumber(member); code && (number == 401 || number == 403))
            return true;
        return (code || IsMessageName(member.name)) && SpeaksOfSignIn(member.value);
    });
}

std::optional<CallFailure> CheckToken(std::string_view token) {
    if (token.empty())
        return CallFailure::NotSignedIn;
    return CheckTokenShape(token);
}

} // namespace dalmiro
