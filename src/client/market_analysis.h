#pragma once
// The market analysis of one keyword: a record per day of the report period, as the back office
// spells its figures.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <vector>

namespace dalmiro {

struct MarketAnalysisQuery {
    Text keyword;   // GBK
    Text token;     // the page token; sent even when empty, never when it is not plain
    Text startDate; // the report period ("2013-2-22"), as they stand
    Text endDate;
};

// One day record; each figure is the text the reply gives (digits).
struct MarketDay {
    Text impression;
    Text price;
    Text ctr;
    Text competition;
    Text cvr;
    Text avgPrice;

    friend bool operator==(const MarketDay&, const MarketDay&) = default;
};

// The day records in reply order (possibly none); NotSignedIn, Unreachable or Refused as the back
// office's reply is judged. InvalidValue, with nothing sent, for a token that is not plain
// (client/request_values.h).
CallResult<std::vector<MarketDay>> FetchMarketAnalysis(const Hosts& hosts,
                                                       const MarketAnalysisQuery& query);

} // namespace dalmiro
