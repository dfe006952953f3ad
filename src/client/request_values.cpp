/*
 * Ids and page tokens are checked by their characters alone; the two Check functions wrap these
 * tests as an optional InvalidValue that callers return instead of sending.
 */
#include "client/request_values.h"

#include <algorithm>

namespace dalmiro {

bool IsPlainId(std::string_view id) {
    // all_of is true over an empty range, so the emptiness test is what rejects "".
    return !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsPlainToken(std::string_view token) {
    return token.find_first_of("&=\"'") == std::string_view::npos;
}

std::optional<CallFailure> CheckIds(std::initializer_list<std::string_view> ids) {
    if (!std::ranges::all_of(ids, IsPlainId))
        return CallFailure::InvalidValue;
    return std::nullopt;
}

std::optional<CallFailure> CheckTokenShape(std::string_view token) {
    if (!IsPlainToken(token))
        return CallFailure::InvalidValue;
    return std::nullopt;
}

} // namespace dalmiro
