#pragma once
// One request to an outside service and the judging of what came back, the same for every typed
// call, so that "not signed in", "unreachable" and "refused" mean the same wherever they come
// from.
#include "net/call_result.h"
#include "util/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace dalmiro {

// What one request brought back, as the HTTP layer handed it over.
struct ServiceReply {
    std::string url;       // the address asked for
    Bytes body;            // as it came (UTF-8 text from the back office)
    int status = 0;        // the final reply's HTTP status; 0 when none came (also on time-out)
    std::string finalUrl;  // where the final reply came from, after redirects
    bool complete = false; // the whole reply arrived
    bool tooLarge = false; // the reply passed kMaxReplyBytes (net/http.h) and was not read
};

// A GET (HttpGetFull: HTTP/1.0, the process cookie store, its time limit) and a form POST
// (HttpRequest with every option at its default) to an outside service, following redirects.
ServiceReply ServiceGet(const std::string& url);
ServiceReply ServicePost(const std::string& url, Bytes formBody);

// The judgement every back-office call makes of its reply, in this order: Unreadable when it was
// too large to read; Unreachable when no reply came or it broke off before its end (its records
// would be taken for the whole answer);
// NotSignedIn on a sign-in refusal (client/sign_in_check.h); Refused for an error status or the
// back office's own failure answer; nothing otherwise: the reply is the answer, whatever its
// shape (an empty body too), since the back office's success reply is not known.
std::optional<CallFailure> JudgeBackOfficeReply(const ServiceReply& reply);
// The same for the public services, which need no sign-in: Unreadable when it was too large,
// Unreachable when no whole reply or an empty one came, Refused for an error status.
std::optional<CallFailure> JudgePublicReply(const ServiceReply& reply);

// The body of a reply judged as above, or why there is none.
CallResult<Bytes> BackOfficeBody(ServiceReply reply);
CallResult<Bytes> PublicBody(ServiceReply reply);

// The back office's own failure answer: an outermost JSON object that says so, with a member
// "success" (or "isSuccess", "ok") of false, an error code ("errorCode", "errCode", … not empty,
// not 0), an "error" that is set, or a "code" of 400 or more or below 0. An object that says
// "success": true, or "code": 0 or 200, is no failure whatever else it holds.
bool IsFailureAnswer(std::string_view body);

// The text up to its first zero byte (all of it when there is none).
std::string_view UpToFirstZeroByte(std::string_view bytes);

} // namespace dalmiro
