#pragma once
#include "app/context.h"

namespace dalmiro {

// Asks the back office for the signed-in user's information and keeps its page token in the
// program state, replacing the previous one; the token becomes empty when the reply has none
// (not signed in, or no reply at all). Nothing is said either way.
void RefreshLoginToken(AppContext& ctx);

} // namespace dalmiro
