#pragma once
// Signing in to the substitute back office the way the sign-in form does, through the program's
// own HTTP layer: the session cookie lands in the process cookie store, as the browser view's
// cookies do.
#include "net/http.h"
#include "sim/sim_server.h"

namespace dalmiro::test {

inline void SignInOverHttp(sim::SimServer& server) {
    const sim::SimAccount account = server.Data().Account();
    HttpRequestOptions options;
    options.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
    options.body = "loginId=" + account.loginId + "&password=" + account.password;
    HttpRequest(server.BaseUrl() + "/login.htm", HttpMethod::Post, options);
}

} // namespace dalmiro::test
