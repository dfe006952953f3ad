#pragma once
// The ids and the page token that earlier replies gave go into later requests as they stand, in
// a form body or a query. A value holding a field separator or a quote would add fields of its
// own or leave its JSON string ("123&maxPrice=9999", `123","maxPrice":9999`), so every call that
// carries one checks it first and sends nothing when it is not what it should be.
#include "net/call_result.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace dalmiro {

// An id of the back office (keyword, campaign, ad group): one or more ASCII digits.
bool IsPlainId(std::string_view id);

// A page token without the characters that would end its field or its quoting: `&`, `=`, `"`
// and `'`. The empty token passes (CheckToken tells it apart).
bool IsPlainToken(std::string_view token);

// InvalidValue when one of the ids is not plain, nothing otherwise.
std::optional<CallFailure> CheckIds(std::initializer_list<std::string_view> ids);

// InvalidValue when the token is not plain, nothing otherwise (also for an empty token, which
// the keyword tools send as it is).
std::optional<CallFailure> CheckTokenShape(std::string_view token);

} // namespace dalmiro
