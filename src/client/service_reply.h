#pragma once
// One request to an outside service and the judging of what came back, shared by the typed calls
// of the keyword tools: a reply is data only when it arrived whole, with a success status, and
// (on the back office) is no refusal of the session or token.
#include "client/call_result.h"
#include "util/text.h"

#include <string>
#include <string_view>

namespace dalmiro {

// What one request brought back, as the HTTP layer handed it over.
struct ServiceReply {
    Bytes body;
    int status = 0;        // the final reply's HTTP status; 0 when none came (also on time-out)
    std::string finalUrl;  // where the final reply came from, after redirects
    bool complete = false; // the whole reply arrived
};

// A GET through HttpGet's path (HTTP/1.0, the process cookie store, its time limit).
ServiceReply GetFromService(const std::string& url);
// A form POST through HttpRequest with every option at its default (the status, address and
// completeness of the reply are only read back).
ServiceReply PostToService(const std::string& url, Bytes formBody);

// The body of a back-office reply, or why there is none: Unreachable when no reply came, it
// broke off or was empty; NotSignedIn for a refusal of the session or token; Refused for an
// error status.
CallResult<Bytes> JudgeBackOfficeReply(ServiceReply reply);
// The same for the public services, which need no sign-in: Unreachable or Refused.
CallResult<Bytes> JudgePublicReply(ServiceReply reply);

// The text up to its first zero byte (all of it when there is none).
std::string_view UpToFirstZeroByte(std::string_view bytes);

} // namespace dalmiro
