#pragma once
#include <string_view>

namespace dalmiro {

// True when a back-office reply is the refusal it gives a request without a valid session or
// token, as opposed to a list that is merely empty.
bool IsSignInRefusal(std::string_view reply);

} // namespace dalmiro
