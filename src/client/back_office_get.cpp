#include "client/back_office_get.h"

#include "client/sign_in_refusal.h"
#include "net/http.h"

namespace dalmiro {

CallResult<Text> GetBackOfficeText(const std::string& url) {
    const Bytes reply = HttpGet(url);
    if (reply.empty())
        return CallFailure::Unreachable;
    if (IsSignInRefusal(reply))
        return CallFailure::NotSignedIn;
    return Utf8ToGbk(reply);
}

} // namespace dalmiro
