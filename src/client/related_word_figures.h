#pragma once
// The back office's insight tool: the words related to one keyword, each with its market figures.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <vector>

namespace dalmiro {

struct RelatedWordFiguresQuery {
    Text keyword; // GBK
    Text token;   // the page token; sent even when empty, never when it is not plain
};

// One related word; each figure is the text the reply gives ("2.35"). Word and figures are the
// reply's strings with their escapes read.
struct RelatedWordFigures {
    Text word;
    Text pv;
    Text click;
    Text avgPrice;
    Text competition;
    Text ctr;
    Text cvr;
    Text avgPriceYuan;

    friend bool operator==(const RelatedWordFigures&, const RelatedWordFigures&) = default;
};

// The related words in reply order, repeats kept (possibly none); NotSignedIn, Unreachable or
// Refused as the back office's reply is judged. InvalidValue, with nothing sent, for a token that
// is not plain (client/request_values.h). The reply counts up to its first zero byte.
CallResult<std::vector<RelatedWordFigures>>
FetchRelatedWordFigures(const Hosts& hosts, const RelatedWordFiguresQuery& query);

} // namespace dalmiro
