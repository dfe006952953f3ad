#include "client/login_info.h"

#include "client/back_office_get.h"
#include "client/json_string.h"
#include "client/reply_patterns.h"
#include "client/service_urls.h"
#include "util/gbk_find.h"

namespace dalmiro {

Text TokenFromLoginInfo(std::string_view replyGbk) {
    // The token value runs from its opening quote to the quote before `,"operName`; when that
    // field does not follow, to the end of the reply. It is a JSON string: the back office may
    // escape a "/" in it, and wants it back as it is meant.
    int position = 1;
    return JsonStringText(ExtractBetween(replyGbk, position, patterns::kTokenLeft,
                                         patterns::kTokenLeft, patterns::kTokenRight,
                                         LetterCase::Ignore, CutFrom::AfterLeftMarker));
}

CallResult<Text> FetchLoginToken(const Hosts& hosts) {
    CallResult<Text> reply = GetBackOfficeText(LoginInfoUrl(hosts));
    if (!reply.Ok())
        return reply.Failure();
    Text token = TokenFromLoginInfo(reply.Value());
    if (token.empty())
        return CallFailure::NotSignedIn;
    return token;
}

} // namespace dalmiro
