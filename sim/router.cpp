/*
 * Route asks the sign-in, back-office, public and maker routers in turn, and the first reply wins;
 * when none answers, it gives the not-found reply. Under the AsciiOnly style, JSON bodies are then
 * rewritten as ASCII.
 */
#include "router.h"

#include "backoffice_routes.h"
#include "maker_routes.h"
#include "public_routes.h"
#include "sign_in.h"

namespace dalmiro::sim {

namespace {

// The order matters: an earlier router claims a path before any later router sees it.
SimReply Answer(const SimRequest& request, SimData& data, SessionStore& sessions) {
    if (auto reply = RouteSignIn(request, data, sessions)) {
        return *reply;
    }
    if (auto reply = RouteBackOffice(request, data, sessions)) {
        return *reply;
    }
    if (auto reply = RoutePublic(request, data)) {
        return *reply;
    }
    if (auto reply = RouteMaker(request, data)) {
        return *reply;
    }
    return NotFoundReply();
}

} // namespace

SimReply Route(const SimRequest& request, SimData& data, SessionStore& sessions) {
    SimReply reply = Answer(request, data, sessions);
    // Script replies count as JSON here too, so JSONP bodies are also rewritten.
    const bool json = reply.contentType == kJsonType || reply.contentType == kScriptType;
    if (json && data.Style() == JsonStyle::AsciiOnly) {
        reply.body = AsciiJson(reply.body);
    }
    return reply;
}

} // namespace dalmiro::sim
