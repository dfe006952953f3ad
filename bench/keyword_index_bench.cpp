// De-duplication of mined words: the index kept beside the result list takes the new words of
// 12,500 … 100,000 candidates (one in ten a repeat of an earlier one, a third differing from
// another in letter case only), against the column search row by row that it replaces (up to 8,000,
// as it grows with the square).
//
//   build/bench/keyword_index_bench
#include "app/keyword_index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace dalmiro;

// Keywords as mining gives them: GBK words of 8 to 16 bytes, with repeats and case variants.
std::vector<Text> Candidates(int count) {
    static const Text stems[] = {Gbk("连衣裙"), Gbk("雪纺"), Gbk("碎花"), Gbk("夏季"),
                                 Gbk("韩版"),   Gbk("修身"), Gbk("大码"), Gbk("女")};
    std::vector<Text> words;
    words.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 9) {
            words.push_back(words[static_cast<std::size_t>(i / 2)]);
            continue;
        }
        Text word = stems[i % 8] + stems[(i / 8) % 8] + std::to_string(i);
        if (i % 3 == 0)
            word += i % 2 == 0 ? "Ins" : "INS";
        words.push_back(std::move(word));
    }
    return words;
}

void BM_IndexTakeNew(benchmark::State& state) {
    const std::vector<Text> words = Candidates(static_cast<int>(state.range(0)));
    std::size_t taken = 0;
    for (auto _ : state) {
        KeywordIndex index;
        taken = index.TakeNew(words).size();
        benchmark::DoNotOptimize(taken);
    }
    state.counters["new"] = static_cast<double>(taken);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IndexTakeNew)
    ->RangeMultiplier(2)
    ->Range(12'500, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The index built again from a list of 100,000 keywords (the check when a run starts finds it out
// of step).
void BM_IndexReset(benchmark::State& state) {
    const std::vector<Text> words = Candidates(100'000);
    KeywordIndex index;
    for (auto _ : state) {
        index.Reset(words);
        benchmark::DoNotOptimize(index.Size());
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_IndexReset)->Unit(benchmark::kMillisecond);

// For comparison: each candidate looked up by searching the column row by row.
void BM_ColumnSearch(benchmark::State& state) {
    const std::vector<Text> words = Candidates(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<Text> column;
        for (const Text& word : words) {
            if (std::find(column.begin(), column.end(), word) == column.end())
                column.push_back(word);
        }
        benchmark::DoNotOptimize(column.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ColumnSearch)
    ->RangeMultiplier(2)
    ->Range(2'000, 8'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

} // namespace

BENCHMARK_MAIN();
