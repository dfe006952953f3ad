#include "bench_files.h"
#include "client/reply_patterns.h"
#include "market_reply.h"
#include "util/text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

// Helper of bench/regex_vs_grep.sh:
//   regex_market_tool pattern        prints the market pattern
//   regex_market_tool write FILE     writes the 10 MiB synthetic market reply (GBK) to FILE
//   regex_market_tool time FILE [N]  runs the RegexMatcher pass over FILE N times (default 5) and
//                                    prints the best wall time and the best processor time of a
//                                    pass in seconds, the match count, and the time the first
//                                    conversion of the process took (it builds the code-page
//                                    tables, once per process; the passes come after it)

namespace {

using namespace dalmiro;

int Usage() {
    std::cerr << "usage: regex_market_tool pattern | write FILE | time FILE [RUNS]\n";
    return 2;
}

int Write(const char* path) {
    return bench::WriteWholeFile(path, bench::MarketReplyGbk()) ? 0 : 1;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int Time(const char* path, int runs) {
    const std::optional<Text> read = bench::ReadWholeFile(path);
    if (!read) {
        return 1;
    }
    const Text& reply = *read;
    const auto firstStart = std::chrono::steady_clock::now();
    const bool tablesWork = GbkToUtf8(Gbk("中")) == "中";
    const double firstUse = Seconds(std::chrono::steady_clock::now() - firstStart);
    if (!tablesWork) {
        std::cerr << "the conversion does not work\n";
        return 1;
    }
    double bestWall = 1e9;
    double bestProcessor = 1e9;
    int matches = 0;
    for (int run = 0; run < runs; ++run) {
        const std::clock_t processorStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        const bench::MarketPass pass = bench::ReadMarketDays(reply);
        const double wall = Seconds(std::chrono::steady_clock::now() - start);
        const double processor =
            static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        matches = pass.matches;
        bestWall = std::min(bestWall, wall);
        bestProcessor = std::min(bestProcessor, processor);
        if (pass.groupBytes == 0 && matches > 0) {
            std::cerr << "groups came back empty\n";
            return 1;
        }
    }
    std::printf("%.4f %.4f %d %.4f\n", bestWall, bestProcessor, matches, firstUse);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "pattern") == 0) {
        std::cout << patterns::kMarketDays << "\n";
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        return Write(argv[2]);
    }
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "time") == 0) {
        return Time(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 5);
    }
    return Usage();
}
