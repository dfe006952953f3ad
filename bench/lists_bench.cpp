// The list machinery on a list of 100,000 rows: the column sort's row order (and the step-by-step
// insertion it replaces), the spreadsheet document of 100,000 selected rows × 10 cells, and a
// keyword file of 100,000 lines written and read back, and the .xlsx workbook of the same rows
// (target: under 2 s), with a graded cell in every tenth row. Files go to the temporary directory.
#include "list_rows.h"
#include "lists/keyword_file.h"
#include "lists/sort_order.h"
#include "lists/xls_document.h"
#include "lists/xlsx_workbook.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace dalmiro;

// Built once, on the first call, and shared by every benchmark, so generating the rows happens
// outside the timed loops.
const std::vector<std::vector<Text>>& Rows() {
    static const auto rows = bench::MakeListRows(bench::kListRows);
    return rows;
}

// Keeps the sort column of the first `rows` rows; resize truncates, so `rows` is expected to be at
// most kListRows.
std::vector<Text> SortKeys(int rows) {
    std::vector<Text> keys = bench::ColumnTexts(Rows(), bench::kSortColumn);
    keys.resize(static_cast<std::size_t>(rows));
    return keys;
}

// The process id in the name keeps two concurrent runs from writing the same file.
std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("dalmiro_bench_") + std::to_string(getpid()) + "_" + name);
}

void BM_ColumnSortOrder(benchmark::State& state) {
    const std::vector<Text> keys = SortKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColumnSortOrder(keys, SortDirection::kAscending));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Two sizes, 20,000 and the full list, so the figures show how the time grows with the row count.
BENCHMARK(BM_ColumnSortOrder)->Arg(20000)->Arg(bench::kListRows)->Unit(benchmark::kMillisecond);

void BM_ColumnSortOrderByInsertion(benchmark::State& state) {
    const std::vector<Text> keys = SortKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ColumnSortOrderByInsertion(keys, SortDirection::kAscending));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Iterations(1) runs each size exactly once instead of letting the library repeat it until the
// timing settles.
BENCHMARK(BM_ColumnSortOrderByInsertion)
    ->Arg(20000)
    ->Arg(bench::kListRows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_WriteXlsDocument(benchmark::State& state) {
    std::vector<XlsColumn> columns;
    // One width for each of the ten benchmark columns, and every header gets the same GBK title.
    for (const int width : {38, 120, 60, 60, 55, 55, 50, 90, 90, 70}) {
        columns.push_back({Gbk("列标题"), width});
    }
    const auto path = TempFile("export.xls");
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The file is truncated on each pass, so every iteration writes the whole document.
        // Opening and closing are timed too, and the size is read only after close() has flushed
        // the stream.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        WriteXlsDocument(out, columns, Rows());
        out.close();
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    // The byte count comes from the last pass and is multiplied by the number of iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteXlsDocument)->Unit(benchmark::kMillisecond);

void BM_WriteXlsxWorkbook(benchmark::State& state) {
    std::vector<XlsColumn> columns;
    for (const int width : {38, 120, 60, 60, 55, 55, 50, 90, 90, 70}) {
        columns.push_back({Gbk("列标题"), width});
    }
    std::vector<XlsxCellColour> colours;
    // Rows 0, 10, …, 99,990 get two entries each: 10,000 rows and 20,000 cell colours. Column 1
    // gets red with no second colour; column 2 gets white with green.
    for (int row = 0; row < bench::kListRows; row += 10) {
        colours.push_back({row, 1, colours::kRed, std::nullopt});
        colours.push_back({row, 2, colours::kWhite, colours::kGreen});
    }
    const auto path = TempFile("export.xlsx");
    std::size_t bytes = 0;
    for (auto _ : state) {
        // On the first failure the run is marked failed and the loop ends. The temporary file is
        // still removed after it.
        if (!WriteXlsxWorkbook(path.string(), columns, Rows(), colours)) {
            state.SkipWithError("the workbook was not written");
            break;
        }
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// UseRealTime reports wall-clock time instead of the main thread's CPU time.
BENCHMARK(BM_WriteXlsxWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteKeywordFile(benchmark::State& state) {
    // Column 1 holds the keywords.
    const std::vector<Text> keywords = bench::ColumnTexts(Rows(), 1);
    const auto path = TempFile("keywords.txt");
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        WriteKeywordFile(out, keywords);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keywords.size()));
}
BENCHMARK(BM_WriteKeywordFile)->Unit(benchmark::kMillisecond);

void BM_ReadKeywordFile(benchmark::State& state) {
    const std::vector<Text> keywords = bench::ColumnTexts(Rows(), 1);
    const auto path = TempFile("keywords_in.txt");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        WriteKeywordFile(out, keywords);
    }
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<Text> read = ReadKeywordFile(in);
        // Only the count is compared with what was written, not the texts. On a mismatch the run
        // is marked failed, but the loop keeps going.
        if (read.size() != keywords.size()) {
            state.SkipWithError("the file did not read back");
        }
        benchmark::DoNotOptimize(read);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keywords.size()));
}
BENCHMARK(BM_ReadKeywordFile)->Unit(benchmark::kMillisecond);

} // namespace
