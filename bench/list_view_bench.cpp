// The Qt list through QtUi (offscreen), on the mining list of 10 columns: appending 100,000 rows
// one cell at a time (an append and ten cell writes per row) against whole rows (one call for all,
// and calls of 1,000 with events run after each, as a run lets events run between its steps);
// then reading, reordering and deleting whole lists of that size. Every figure includes the
// repaint that follows (the events run once the calls are done); the list is emptied before each
// round, outside the timing.
//
//   QT_QPA_PLATFORM=offscreen build/bench/list_view_bench
#include "app/main_window_controls.h"
#include "gui/qt_ui.h"
#include "list_rows.h"
#include "offscreen_ui.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

namespace {

using namespace dalmiro;

constexpr ControlId kList = main_window::kMiningList;
QtUi* theUi = nullptr;

const std::vector<std::vector<Text>>& Rows() {
    static const auto rows = bench::MakeListRows(bench::kListRows);
    return rows;
}

// Lets the list repaint with what it now holds.
void Repaint() {
    QCoreApplication::processEvents();
}

// An empty list, painted, before the timed part of a round.
void StartEmpty(benchmark::State& state) {
    state.PauseTiming();
    theUi->ListClear(kList);
    Repaint();
    state.ResumeTiming();
}

// A full list, painted.
void Fill() {
    theUi->ListReplaceRows(kList, Rows());
    Repaint();
}

void BM_AppendCellByCell(benchmark::State& state) {
    for (auto _ : state) {
        StartEmpty(state);
        for (const std::vector<Text>& row : Rows()) {
            const int index = theUi->ListAppendRow(kList);
            for (int column = 0; column < bench::kListColumns; ++column)
                theUi->SetListCellText(kList, index, column, row[static_cast<size_t>(column)]);
        }
        Repaint();
    }
    state.SetItemsProcessed(state.iterations() * bench::kListRows);
}
BENCHMARK(BM_AppendCellByCell)->Unit(benchmark::kMillisecond);

void BM_AppendRowsInOneCall(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<Text>> rows = Rows(); // what a run has built before the call
        theUi->ListClear(kList);
        Repaint();
        state.ResumeTiming();
        theUi->ListAppendRows(kList, std::move(rows));
        Repaint();
    }
    state.SetItemsProcessed(state.iterations() * bench::kListRows);
}
BENCHMARK(BM_AppendRowsInOneCall)->Unit(benchmark::kMillisecond);

void BM_AppendRowsInBatches(benchmark::State& state) {
    const auto batch = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<std::vector<Text>>> batches;
        for (size_t first = 0; first < Rows().size(); first += batch) {
            const size_t end = std::min(first + batch, Rows().size());
            batches.emplace_back(Rows().begin() + static_cast<std::ptrdiff_t>(first),
                                 Rows().begin() + static_cast<std::ptrdiff_t>(end));
        }
        theUi->ListClear(kList);
        Repaint();
        state.ResumeTiming();
        for (std::vector<std::vector<Text>>& rows : batches) {
            theUi->ListAppendRows(kList, std::move(rows));
            Repaint();
        }
    }
    state.SetItemsProcessed(state.iterations() * bench::kListRows);
}
BENCHMARK(BM_AppendRowsInBatches)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ReadAllRows(benchmark::State& state) {
    Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(theUi->ListRows(kList));
    state.SetItemsProcessed(state.iterations() * bench::kListRows);
}
BENCHMARK(BM_ReadAllRows)->Unit(benchmark::kMillisecond);

void BM_ReadOneColumn(benchmark::State& state) {
    Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            theUi->ListColumnTexts(kList, main_window::mining_columns::kKeyword));
    state.SetItemsProcessed(state.iterations() * bench::kListRows);
}
BENCHMARK(BM_ReadOneColumn)->Unit(benchmark::kMillisecond);

void BM_ReorderAllRows(benchmark::State& state) {
    std::vector<int> reversed(static_cast<size_t>(bench::kListRows));
    std::iota(reversed.rbegin(), reversed.rend(), 0);
    Fill();
    for (auto _ : state) {
        theUi->ListReorderRows(kList, reversed);
        Repaint();
    }
    state.SetItemsProcessed(state.iterations() * bench::kListRows);
}
BENCHMARK(BM_ReorderAllRows)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryOtherRow(benchmark::State& state) {
    std::vector<int> everyOther;
    for (int row = 0; row < bench::kListRows; row += 2)
        everyOther.push_back(row);
    for (auto _ : state) {
        state.PauseTiming();
        Fill();
        state.ResumeTiming();
        theUi->ListDeleteRows(kList, everyOther);
        Repaint();
    }
    state.SetItemsProcessed(state.iterations() * bench::kListRows);
}
BENCHMARK(BM_DeleteEveryOtherRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QtUi ui;
    if (!bench::OpenOnMiningTab(ui))
        return 1;
    theUi = &ui;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theUi = nullptr;
    return 0;
}
