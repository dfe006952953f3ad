#pragma once
// The public search page's item count: how many items a keyword finds.
#include "client/call_result.h"
#include "client/hosts.h"
#include "util/text.h"

#include <optional>
#include <string_view>

namespace dalmiro {

// The item count a search page (GBK) shows. When "万<" occurs anywhere on the page the count is
// read in ten-thousands and closed by "万</span> 件宝贝", otherwise in units and closed by
// "</span> 件宝贝". The figure starts after the first ">" that follows the first "共 <span" and
// runs to the closing marker, or to the end of the page when that does not follow (ASCII letter
// case ignored); its leading number times the unit, truncated toward zero, is the count. No count
// (nullopt) when "共 <span" or the ">" after it is missing.
std::optional<long long> ItemCountOfPage(std::string_view pageGbk);

// Fetches the search page for the keyword (GBK, sent percent-encoded byte by byte) and reads its
// item count: the count, or no count for a page without its markers; Unreachable or Refused as
// the reply is judged. No sign-in is needed.
CallResult<std::optional<long long>> FetchItemCount(const Hosts& hosts, std::string_view keyword);

} // namespace dalmiro
