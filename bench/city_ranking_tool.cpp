#include "address_paste.h"
#include "bench_files.h"
#include "region_tab/city_ranking.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// Helper of bench/city_vs_sort_uniq.sh:
//   city_ranking_tool write FILE [LINES] [FORM]
//                                         writes the synthetic order export (GBK, CR LF) to FILE:
//                                         FORM "addresses" (default) or "regions"
//   city_ranking_tool time FILE [RUNS]    runs city mode (CityRows) over FILE RUNS times
//                                         (default 5) and prints the best time in seconds, the
//                                         number of rows and the sum of their counts

namespace {

using namespace dalmiro;

int Usage() {
    std::cerr << "usage: city_ranking_tool write FILE [LINES] [addresses|regions] | time FILE "
                 "[RUNS]\n";
    return 2;
}

int Write(const char* path, int lines, const char* formName) {
    const std::optional<bench::PasteForm> form = bench::PasteFormNamed(formName);
    if (!form) {
        return Usage();
    }
    return bench::WriteWholeFile(path, bench::AddressPaste(lines, *form)) ? 0 : 1;
}

int Time(const char* path, int runs) {
    const std::optional<Text> read = bench::ReadWholeFile(path);
    if (!read) {
        return 1;
    }
    const Text& paste = *read;
    double best = 1e9;
    std::size_t rows = 0;
    long long total = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<RegionRow> result = CityRows(paste);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        rows = result.size();
        total = 0;
        for (const RegionRow& row : result) {
            total += row.count;
        }
    }
    std::printf("%.4f %zu %lld\n", best, rows, total);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string command = argv[1];
    if (command == "write") {
        return Write(argv[2], argc > 3 ? std::atoi(argv[3]) : bench::kAddressLines,
                     argc > 4 ? argv[4] : "addresses");
    }
    if (command == "time") {
        return Time(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
    }
    return Usage();
}
