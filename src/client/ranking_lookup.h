#pragma once
// The ranking look-up: which ads the back office shows for a keyword, in display order.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <string_view>
#include <vector>

namespace dalmiro {

struct RankingLookup {
    // The item id of every ad, in display order: every "id=" followed by digits in the reply,
    // also where it ends a longer name such as "catid=".
    std::vector<Text> adItemIds;
};

// Looks the keyword (GBK) up: the ads; NotSignedIn, Unreachable or Refused as the back office's
// reply is judged.
CallResult<RankingLookup> FetchRankingLookup(const Hosts& hosts, std::string_view keyword);

} // namespace dalmiro
