#include "client/back_office_get.h"

#include "client/back_office_reply.h"

namespace dalmiro {

CallResult<Text> GetBackOfficeText(const std::string& url) {
    const BackOfficeReply reply = BackOfficeGet(url);
    if (const auto failure = JudgeBackOfficeReply(reply))
        return *failure;
    return Utf8ToGbk(reply.body);
}

} // namespace dalmiro
