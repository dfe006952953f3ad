#pragma once
// A reply of the back office as every typed call judges it: the same check for every call, so
// "not signed in", "unreachable" and "refused" mean the same wherever they come from.
#include "client/call_result.h"
#include "util/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace dalmiro {

struct BackOfficeReply {
    std::string url;      // the address asked for
    Bytes body;           // as it came (UTF-8 text from the back office)
    int status = 0;       // the final reply's HTTP status; 0 when no reply came (no connection,
                          // time-out)
    std::string finalUrl; // the address the final reply came from, after redirects
};

// A GET (HttpGetFull) and a form POST (HttpRequest) to the back office through the process
// cookie store, following redirects.
BackOfficeReply BackOfficeGet(const std::string& url);
BackOfficeReply BackOfficePost(const std::string& url, const std::string& formBody);

// The judgement every back-office call makes of its reply, in this order: Unreachable when no
// reply came; NotSignedIn on a sign-in refusal (client/sign_in_check.h); Refused for an error
// status or the back office's own failure answer; nothing otherwise: the reply is the answer,
// whatever its shape (an empty body too), since the back office's success reply is not known.
std::optional<CallFailure> JudgeBackOfficeReply(const BackOfficeReply& reply);

// The back office's own failure answer: an outermost JSON object that says so, with a member
// "success" (or "isSuccess", "ok") of false, an error code ("errorCode", "errCode", … not empty,
// not 0), an "error" that is set, or a "code" of 400 or more or below 0. An object that says
// "success": true, or "code": 0 or 200, is no failure whatever else it holds.
bool IsFailureAnswer(std::string_view body);

} // namespace dalmiro
