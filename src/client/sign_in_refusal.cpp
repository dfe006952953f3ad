#include "client/sign_in_refusal.h"

namespace dalmiro {

bool IsSignInRefusal(std::string_view reply) {
    // The back office answers with a failure object: code 601 without a signed-in session,
    // 602 for a missing or stale page token. Either way signing in again is the remedy.
    const auto has = [&](std::string_view part) {
        return reply.find(part) != std::string_view::npos;
    };
    return has(R"("success":false)") && (has(R"("code":"601")") || has(R"("code":"602")"));
}

} // namespace dalmiro
