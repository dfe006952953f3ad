#pragma once
// The signed-in merchant's page token, which the back office wants with every change it takes.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <string_view>

namespace dalmiro {

// The token cut out of a login-information reply (GBK), its escapes read; empty when it holds none.
Text TokenFromLoginInfo(std::string_view replyGbk);

// Asks the back office for the login information: the token, NotSignedIn when the reply holds
// none (no session), Unreachable when nothing came back.
CallResult<Text> FetchLoginToken(const Hosts& hosts);

} // namespace dalmiro
