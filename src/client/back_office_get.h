#pragma once
// A GET to the back office, judged the way every back-office list is read.
#include "client/call_result.h"
#include "util/text.h"

#include <string>

namespace dalmiro {

// The reply as GBK text; NotSignedIn when the back office refused the session or token,
// Unreachable when nothing came back.
CallResult<Text> GetBackOfficeText(const std::string& url);

} // namespace dalmiro
