/*
 * Sends one GET or form POST to an outside service and keeps the status, the final address and
 * completeness beside the body, then judges the reply before any caller reads it. Back-office
 * replies are checked for size, completeness, sign-in refusal and failure answers, in that order.
 * Public replies skip the last two checks but also count an empty body as unreachable.
 * BackOfficeBody and PublicBody turn those judgements into a CallResult holding either the body or
 * the failure.
 */
#include "client/service_reply.h"

#include "client/reply_members.h"
#include "client/sign_in_check.h"
#include "net/http.h"

#include <algorithm>

namespace dalmiro {

namespace {

bool IsSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

// Nothing usable arrived: no reply at all (no connection, a reset, the time limit), or a reply
// that broke off before its end.
bool NoWholeReply(const ServiceReply& reply) {
    return reply.status == 0 || !reply.complete;
}

} // namespace

ServiceReply ServiceGet(const std::string& url) {
    HttpGetReply got = HttpGetFull(url);
    return {url,          std::move(got.body), got.status, std::move(got.finalUrl),
            got.complete, got.tooLarge};
}

ServiceReply ServicePost(const std::string& url, Bytes formBody) {
    ServiceReply reply;
    reply.url = url;
    HttpRequestOptions options;
    options.body = std::move(formBody);
    // HttpRequest fills these fields of reply through the pointers while the call runs.
    options.status = &reply.status;
    options.finalUrl = &reply.finalUrl;
    options.complete = &reply.complete;
    options.tooLarge = &reply.tooLarge;
    reply.body = HttpRequest(url, HttpMethod::Post, options);
    // On time-out the status stays 0 and the body is the time-out message, which is no answer.
    if (reply.status == 0)
        reply.body.clear();
    return reply;
}

std::optional<CallFailure> JudgeBackOfficeReply(const ServiceReply& reply) {
    // Checked first, so an unread body is reported as Unreadable and is judged no further.
    if (reply.tooLarge)
        return CallFailure::Unreadable;
    if (NoWholeReply(reply))
        return CallFailure::Unreachable;
    // Comes before the status test, so a 401 or 403 gives NotSignedIn rather than Refused.
    if (IsSignInRefusal(reply))
        return CallFailure::NotSignedIn;
    if (!IsSuccessStatus(reply.status) || IsFailureAnswer(reply.body))
        return CallFailure::Refused;
    return std::nullopt;
}

std::optional<CallFailure> JudgePublicReply(const ServiceReply& reply) {
    if (reply.tooLarge)
        return CallFailure::Unreadable;
    if (NoWholeReply(reply) || reply.body.empty())
        return CallFailure::Unreachable;
    if (!IsSuccessStatus(reply.status))
        return CallFailure::Refused;
    return std::nullopt;
}

CallResult<Bytes> BackOfficeBody(ServiceReply reply) {
    if (const auto failure = JudgeBackOfficeReply(reply))
        return *failure;
    return std::move(reply.body);
}

CallResult<Bytes> PublicBody(ServiceReply reply) {
    if (const auto failure = JudgePublicReply(reply))
        return *failure;
    return std::move(reply.body);
}

bool IsFailureAnswer(std::string_view body) {
    const std::vector<JsonMember> members = TopLevelMembers(body);
    // A success marker outweighs anything else, e.g. {"success":true,"errorCode":"5"} is no
    // failure.
    if (SaysSucceeded(members))
        return false;
    return std::ranges::any_of(members, [](const JsonMember& member) {
        if (IsOutcomeName(member.name))
            return IsFalse(member);
        if (IsErrorCodeName(member.name))
            return !member.value.empty() && member.value != "null" && WholeNumber(member) != 0;
        if (IsResultCodeName(member.name)) {
            const auto code = WholeNumber(member);
            // Codes 0 to 399 and codes that are not whole numbers pass; e.g. 302 passes, while -1
            // and 500 fail.
            return code.has_value() && (*code >= 400 || *code < 0);
        }
        if (AsciiLower(member.name) == "error")
            return member.value == "{" || member.value == "[" ||
                   (!member.value.empty() && member.value != "null" && !IsFalse(member) &&
                    member.value != "0");
        return false;
    });
}

std::string_view UpToFirstZeroByte(std::string_view bytes) {
    // With no zero byte, find returns npos and substr(0, npos) keeps all of it.
    return bytes.substr(0, bytes.find('\0'));
}

} // namespace dalmiro
