#include "client/service_reply.h"

#include "client/sign_in_refusal.h"
#include "net/http.h"

namespace dalmiro {

namespace {

bool IsSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

// Nothing usable arrived: no reply at all (no connection, a reset, the time limit), or a reply
// that broke off before its end, whose records would be taken for the whole answer.
bool NoWholeReply(const ServiceReply& reply) {
    return reply.status == 0 || !reply.complete;
}

} // namespace

ServiceReply GetFromService(const std::string& url) {
    HttpGetReply got = HttpGetFull(url);
    return {std::move(got.body), got.status, std::move(got.finalUrl), got.complete};
}

ServiceReply PostToService(const std::string& url, Bytes formBody) {
    ServiceReply reply;
    HttpRequestOptions options;
    options.body = std::move(formBody);
    options.status = &reply.status;
    options.finalUrl = &reply.finalUrl;
    options.complete = &reply.complete;
    reply.body = HttpRequest(url, HttpMethod::Post, options);
    return reply;
}

CallResult<Bytes> JudgeBackOfficeReply(ServiceReply reply) {
    if (NoWholeReply(reply))
        return CallFailure::Unreachable;
    if (IsSignInRefusal(reply.body))
        return CallFailure::NotSignedIn;
    return JudgePublicReply(std::move(reply));
}

CallResult<Bytes> JudgePublicReply(ServiceReply reply) {
    if (NoWholeReply(reply) || reply.body.empty())
        return CallFailure::Unreachable;
    if (!IsSuccessStatus(reply.status))
        return CallFailure::Refused;
    return std::move(reply.body);
}

std::string_view UpToFirstZeroByte(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

} // namespace dalmiro
