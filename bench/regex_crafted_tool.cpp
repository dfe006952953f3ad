// How long one Create takes on a crafted reply of many near-matches, with the JIT and with the
// interpreter alone (as on a machine without the JIT): for each reply pattern with a lazy span, a
// 256 KiB reply that repeats the opening of its record and never closes it, so that each of
// thousands of starting positions runs a lazy span to the end of the reply. Beside them the
// large market reply of util_bench, which must still be read whole.
//
//   regex_crafted_tool
#include "client/reply_patterns.h"
#include "market_reply.h"
#include "util/regex_matcher.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using dalmiro::RegexEngine;

std::string NearMatches(const std::string& opening) {
    std::string reply;
    while (reply.size() + opening.size() <= (256u << 10))
        reply += opening;
    return reply;
}

void Time(const char* name, std::string_view pattern, const dalmiro::Text& reply) {
    for (RegexEngine engine : {RegexEngine::JitWhereAvailable, RegexEngine::InterpreterOnly}) {
        dalmiro::SetRegexEngine(engine);
        dalmiro::RegexMatcher matcher;
        const auto start = std::chrono::steady_clock::now();
        const bool whole = matcher.Create(pattern, reply);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-22s %-11s %8zu bytes  %-8s %6d matches  %8.3f s\n", name,
                    engine == RegexEngine::InterpreterOnly ? "interpreter" : "JIT", reply.size(),
                    whole ? "whole" : "gave up", matcher.MatchCount(), seconds);
    }
    dalmiro::SetRegexEngine(RegexEngine::JitWhereAvailable);
}

} // namespace

int main() {
    namespace patterns = dalmiro::patterns;
    Time("keywords", patterns::kKeywords, NearMatches(R"("word":"a",)"));
    Time("promoted items", patterns::kPromotedItems, NearMatches(R"("adGroupId":"1",)"));
    Time("market days", patterns::kMarketDays, NearMatches(R"("impression":"1",)"));
    Time("related word figures", patterns::kRelatedWordsWithFigures,
         NearMatches(R"({"word":"a",)"));
    Time("market reply (whole)", patterns::kMarketDays, dalmiro::bench::MarketReplyGbk());
    return 0;
}
