#pragma once
// The public search-suggest service: the completions shoppers are offered for a keyword.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <string_view>
#include <vector>

namespace dalmiro {

// The completion without its highlighting: every "<b>", then every "<\/b>" (the closing tag as
// the service escapes it) removed, ASCII letter case ignored. A closing tag without the backslash
// stays.
Text WithoutCompletionMarkup(std::string_view completion);

// The completions of the keyword (GBK) in reply order, without markup, their escapes read once the
// markup is gone (possibly none);
// Unreachable or Refused as the reply is judged. No sign-in is needed. The reply counts up to its
// first zero byte.
CallResult<std::vector<Text>> FetchSuggestions(const Hosts& hosts, std::string_view keyword);

} // namespace dalmiro
