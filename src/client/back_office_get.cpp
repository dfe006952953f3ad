/*
 * Fetches a back-office page, returns the judged failure if there is one, and otherwise returns
 * the body converted from UTF-8 to GBK.
 */
#include "client/back_office_get.h"

#include "client/service_reply.h"

namespace dalmiro {

CallResult<Text> GetBackOfficeText(const std::string& url) {
    const ServiceReply reply = ServiceGet(url);
    if (const auto failure = JudgeBackOfficeReply(reply))
        return *failure;
    return Utf8ToGbk(reply.body);
}

} // namespace dalmiro
