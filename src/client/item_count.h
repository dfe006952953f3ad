#pragma once
// The public search page's item count: how many items a keyword finds.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <optional>
#include <string_view>

namespace dalmiro {

// The item count a search page (GBK) shows. The figure starts after the first ">" that follows
// the first "共 <span" and runs to the first "</span> 件宝贝" after it, or to the end of the page
// when none follows (ASCII letter case ignored); its leading number, truncated toward zero, is
// the count. A figure closed by "万</span> 件宝贝" counts in ten-thousands ("12.3万" is 123000);
// any other is in units, whatever "万" the rest of the page shows. No count (nullopt) when
// "共 <span" or the ">" after it is missing.
std::optional<long long> ItemCountOfPage(std::string_view pageGbk);

// Fetches the search page for the keyword (GBK, sent percent-encoded byte by byte) and reads its
// item count: the count, or no count for a page without its markers; Unreachable or Refused as
// the reply is judged. No sign-in is needed.
CallResult<std::optional<long long>> FetchItemCount(const Hosts& hosts, std::string_view keyword);

} // namespace dalmiro
