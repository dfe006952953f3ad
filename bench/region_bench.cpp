// City mode ("城市处理") and province mode ("省份处理") over a pasted order export of address
// lines. The definition of city mode scans the whole text once per line, so CityRowsPlain runs on
// the smaller pastes only; CityRows runs on all of them.
#include "address_paste.h"
#include "region_tab/city_ranking.h"
#include "region_tab/region_counts.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string_view>
#include <vector>

namespace {

using namespace dalmiro;

const Text& Paste(int lines) {
    static std::map<int, Text> pastes;
    auto found = pastes.find(lines);
    if (found == pastes.end()) {
        found = pastes.emplace(lines, bench::AddressPaste(lines)).first;
    }
    return found->second;
}

void Report(benchmark::State& state, const Text& paste, std::size_t rows) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paste.size()));
    state.counters["bytes"] = static_cast<double>(paste.size());
    state.counters["rows"] = static_cast<double>(rows);
}

using RowsOf = std::vector<RegionRow> (*)(std::string_view);

void BM_Rows(benchmark::State& state, RowsOf rowsOf) {
    const Text& paste = Paste(static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = rowsOf(paste).size();
    }
    Report(state, paste, rows);
}
BENCHMARK_CAPTURE(BM_Rows, city_fast, &CityRows)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(bench::kAddressLines)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rows, city_plain, &CityRowsPlain)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rows, province, &ProvinceRows)
    ->Arg(bench::kAddressLines)
    ->Unit(benchmark::kMillisecond);

} // namespace
