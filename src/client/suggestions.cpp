#include "client/suggestions.h"

#include "client/reply_patterns.h"
#include "client/reply_rows.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "util/gbk_find.h"
#include "util/url_encode.h"

namespace dalmiro {

namespace {

// Every occurrence of `what` removed in one pass from left to right, ASCII letter case ignored;
// an occurrence only starts on a character, never on the second byte of a GBK pair. What the
// removal joins together is not looked at again.
Text WithoutEvery(std::string_view text, std::string_view what) {
    Text out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (GbkMatchesAt(text, i, what, true)) {
            i += what.size();
            continue;
        }
        const std::size_t width = GbkCharWidth(text, i);
        out.append(text.substr(i, width));
        i += width;
    }
    return out;
}

} // namespace

Text WithoutCompletionMarkup(std::string_view completion) {
    return WithoutEvery(WithoutEvery(completion, "<b>"), R"(<\/b>)");
}

CallResult<std::vector<Text>> FetchSuggestions(const Hosts& hosts, std::string_view keyword) {
    CallResult<Bytes> reply = PublicBody(ServiceGet(SuggestUrl(hosts, UrlEncode(keyword))));
    if (!reply.Ok())
        return reply.Failure();
    return RowsOfMatches<Text>(patterns::kCompletions, Utf8ToGbk(UpToFirstZeroByte(reply.Value())),
                               [](const RegexMatcher& match, int n) {
                                   return JsonStringText(
                                       WithoutCompletionMarkup(match.SubMatchText(n, 1)));
                               });
}

} // namespace dalmiro
