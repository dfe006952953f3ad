/*
 * Replaces the stored page token with a fresh fetch, or with empty text when the fetch fails.
 */
#include "platform/login_token.h"

#include "client/login_info.h"

namespace dalmiro {

void RefreshLoginToken(AppContext& ctx) {
    auto token = FetchLoginToken(ctx.hosts);
    ctx.state.platform.loginToken = token.Ok() ? std::move(token).Value() : Text();
}

} // namespace dalmiro
