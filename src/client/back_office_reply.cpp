/*
 * Sends GET and POST requests to the back office and decides whether a reply is an answer or a
 * failure. Both senders fill the same reply record; JudgeBackOfficeReply checks for no reply, then
 * sign-in refusal, then status and body, and IsFailureAnswer inspects the body's outermost JSON
 * members.
 */
#include "client/back_office_reply.h"

#include "client/reply_members.h"
#include "client/sign_in_check.h"
#include "net/http.h"

#include <algorithm>

namespace dalmiro {

BackOfficeReply BackOfficeGet(const std::string& url) {
    HttpGetReply got = HttpGetFull(url);
    return {url, std::move(got.body), got.status, std::move(got.finalUrl)};
}

BackOfficeReply BackOfficePost(const std::string& url, const std::string& formBody) {
    BackOfficeReply reply;
    reply.url = url;
    HttpRequestOptions options;
    options.body = formBody;
    options.status = &reply.status;
    options.finalUrl = &reply.finalUrl;
    reply.body = HttpRequest(url, HttpMethod::Post, options);
    // On time-out the status stays 0 and the body is the time-out message, which is no answer.
    if (reply.status == 0)
        reply.body.clear();
    return reply;
}

std::optional<CallFailure> JudgeBackOfficeReply(const BackOfficeReply& reply) {
    if (reply.status == 0)
        return CallFailure::Unreachable;
    if (IsSignInRefusal(reply))
        return CallFailure::NotSignedIn;
    // A 2xx status with a failure body still counts as Refused: status 200 with {"success":false}
    // is Refused.
    if (reply.status < 200 || reply.status > 299 || IsFailureAnswer(reply.body))
        return CallFailure::Refused;
    return std::nullopt;
}

bool IsFailureAnswer(std::string_view body) {
    const std::vector<JsonMember> members = TopLevelMembers(body);
    // A success marker wins over any failure member in the same object:
    // {"success":true,"error":"x"} is no failure.
    if (SaysSucceeded(members))
        return false;
    return std::ranges::any_of(members, [](const JsonMember& member) {
        if (IsOutcomeName(member.name))
            return IsFalse(member);
        if (IsErrorCodeName(member.name))
            return !member.value.empty() && member.value != "null" && WholeNumber(member) != 0;
        if (IsResultCodeName(member.name)) {
            const auto code = WholeNumber(member);
            // Code 404 or -1 fails; 0, 200 or a value that is not a whole number does not.
            return code.has_value() && (*code >= 400 || *code < 0);
        }
        // An "error" whose value is "{" or "[" fails; any other value fails unless it is empty,
        // "null", false or "0".
        if (AsciiLower(member.name) == "error")
            return member.value == "{" || member.value == "[" ||
                   (!member.value.empty() && member.value != "null" && !IsFalse(member) &&
                    member.value != "0");
        return false;
    });
}

} // namespace dalmiro
