#pragma once
// Not signed in, recognised from what the program knows rather than from one server's reply
// format. The back office turns a request away for want of a signed-in session in one of these
// ways, and each of them is a sign:
// - an HTTP 401 or 403;
// - a redirect that ends on a sign-in page (a path or fragment that names a login);
// - a JSON refusal: a code of 401 or 403, or a code or message that speaks of signing in, the
//   login, the page token or the session ({"code":"401","msg":"未登录"}, "请登录", "登录超时",
//   "token无效", "NOT_LOGIN", "session expired");
// and, before anything is sent, an empty page token: the token fetched at the last tab change
// was empty, so the merchant was not signed in then.
// Every back-office call goes through JudgeBackOfficeReply (client/service_reply.h), which
// asks IsSignInRefusal; every call that sends the token asks CheckToken first.
#include "client/service_reply.h"

#include <optional>
#include <string_view>

namespace dalmiro {

bool IsSignInRefusal(const ServiceReply& reply);

// The status that refuses a request for want of a session: 401 or 403.
bool IsSignInStatus(int status);
// Whether a redirect ended on a sign-in page: the final address differs from the one asked for,
// and a segment of its path or of its fragment is named for signing in ("login.jhtml",
// "#!/login", "userLogin.htm", "signin"); the host and the query do not count.
bool IsSignInRedirect(std::string_view askedUrl, std::string_view finalUrl);
// A JSON refusal in the reply's outermost object (see above). A reply that says it succeeded is
// never one.
bool IsSignInAnswer(std::string_view body);

// NotSignedIn for an empty page token, so that nothing is sent that the back office must refuse;
// InvalidValue for a token that must not go into a request (CheckTokenShape).
std::optional<CallFailure> CheckToken(std::string_view token);

} // namespace dalmiro
