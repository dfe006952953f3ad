// RegexMatcher with the program's own reply patterns over fuzzed replies, converted to GBK as the
// client converts them. What must hold: every pattern compiles and searches any reply; the
// matches lie in the reply, in order and apart; each group lies in its match; the groups written
// as (\d+) hold ASCII digits only; the others hold a JSON string's body whole: no line feed, no
// quote that is not escaped, no escape cut off at the end; reading its escapes never lengthens it,
// and a body without a backslash reads as it stands; the replacement of every match by itself
// gives the reply back; numbers past the matches and groups give empty texts. The login token and
// the completions' markup removal, the other two readers of these replies, cut only what the reply
// holds.
//
// Input: a byte choosing the pattern (compiling one costs more than matching a short reply, so
// each run matches one), then the reply's bytes as the service sent them (UTF-8).
#include "client/json_string.h"
#include "client/login_info.h"
#include "client/reply_patterns.h"
#include "client/suggestions.h"
#include "fuzz_check.h"
#include "util/gbk_find.h"
#include "util/regex_matcher.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace dalmiro::fuzz {
namespace {

struct ReplyPattern {
    std::string_view pattern;
    int groups;
    std::vector<int> digitGroups; // the groups written as (\d+)
};

const std::vector<ReplyPattern>& ReplyPatterns() {
    static const std::vector<ReplyPattern> list = {
        {patterns::kCampaigns, 2, {1}},
        {patterns::kPromotedItems, 4, {1, 2}},
        {patterns::kKeywords, 3, {2}},
        {patterns::kRankedAds, 1, {1}},
        {patterns::kMarketDays, 6, {1, 2, 3, 4, 5, 6}},
        {patterns::kRelatedWords, 1, {}},
        {patterns::kRelatedWordsWithFigures, 8, {}},
        {patterns::kCompletions, 1, {}},
    };
    return list;
}

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A string's body as a group takes it: no line feed, every quote escaped, every backslash starting
// an escape with the character after it; read GBK character by character.
bool WholeStringBody(std::string_view body) {
    for (std::size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '"' || c == '\n')
            return false;
        if (c == '\\') {
            if (i + 1 >= body.size() || body[i + 1] == '\n')
                return false;
            i += 1;
        }
        i += GbkCharWidth(body, i);
    }
    return true;
}

void CheckStringBody(const Text& body) {
    FUZZ_CHECK(WholeStringBody(body));
    const Text text = JsonStringText(body);
    FUZZ_CHECK(text.size() <= body.size());
    if (body.find('\\') == std::string::npos)
        FUZZ_CHECK(text == body);
}

void CheckPattern(const ReplyPattern& p, const Text& reply, const Text& normalised) {
    RegexMatcher matcher;
    FUZZ_CHECK(matcher.Create(p.pattern, reply));
    const int count = matcher.MatchCount();
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(matcher.SubMatchCount() == (count > 0 ? p.groups : 0));
    std::size_t from = 0;
    for (int m = 1; m <= count; ++m) {
        const Text whole = matcher.MatchText(m);
        FUZZ_CHECK(!whole.empty()); // every pattern reads at least its field name
        const std::size_t at = normalised.find(whole, from);
        FUZZ_CHECK(at != std::string::npos);
        from = at + whole.size();
        for (int g = 1; g <= p.groups; ++g) {
            FUZZ_CHECK(whole.find(matcher.SubMatchText(m, g)) != std::string::npos);
        }
        for (int g = 1; g <= p.groups; ++g) {
            const bool digits =
                std::find(p.digitGroups.begin(), p.digitGroups.end(), g) != p.digitGroups.end();
            if (digits)
                FUZZ_CHECK(AllDigits(matcher.SubMatchText(m, g)));
            else
                CheckStringBody(matcher.SubMatchText(m, g));
        }
        FUZZ_CHECK(matcher.SubMatchText(m, p.groups + 1).empty());
        FUZZ_CHECK(matcher.SubMatchText(m, 0).empty());
    }
    FUZZ_CHECK(matcher.MatchText(count + 1).empty());
    FUZZ_CHECK(matcher.SubMatchText(count + 1, 1).empty());
    FUZZ_CHECK(matcher.ReplaceAll("$&") == normalised);
    if (p.pattern == patterns::kCompletions) {
        for (int m = 1; m <= count; ++m) {
            const Text completion = matcher.SubMatchText(m, 1);
            FUZZ_CHECK(WithoutCompletionMarkup(completion).size() <= completion.size());
        }
    }
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    using namespace dalmiro::fuzz;
    FuzzInput input(data, size);
    const ReplyPattern& pattern = ReplyPatterns()[input.Byte() % ReplyPatterns().size()];
    const Text reply = Utf8ToGbk(input.Rest());
    // The reply as the matcher sees it: bytes that are no GBK character read as "?".
    const Text normalised = Utf8ToGbk(GbkToUtf8(reply));
    CheckPattern(pattern, reply, normalised);
    // The token is cut out of the reply and its escapes read: never longer than the reply, and
    // found in it when nothing was escaped.
    const Text token = TokenFromLoginInfo(reply);
    FUZZ_CHECK(token.size() <= reply.size());
    if (reply.find('\\') == std::string::npos)
        FUZZ_CHECK(reply.find(token) != std::string::npos);
    return 0;
}
