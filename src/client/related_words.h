#pragma once
// The back office's related-word report: the words related to one keyword.
#include "net/call_result.h"
#include "net/hosts.h"
#include "util/text.h"

#include <vector>

namespace dalmiro {

struct RelatedWordsQuery {
    Text keyword; // GBK
    Text token;   // the page token; sent even when empty, never when it is not plain
    Text date;    // the report's last day ("2013-2-28"), as it stands
};

// The related words in reply order, repeats kept (possibly none); NotSignedIn, Unreachable or
// Refused as the back office's reply is judged. InvalidValue, with nothing sent, for a token that
// is not plain (client/request_values.h). The reply counts up to its first zero byte.
CallResult<std::vector<Text>> FetchRelatedWords(const Hosts& hosts, const RelatedWordsQuery& query);

} // namespace dalmiro
