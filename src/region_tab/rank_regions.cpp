#include "region_tab/rank_regions.h"

#include "app/main_window_controls.h"
#include "app/run_start.h"
#include "region_tab/city_ranking.h"
#include "region_tab/region_counts.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace dalmiro {
namespace {

// Rows appended per call. Events run after each batch: a paste of 100,000 distinct lines shows
// its rows in about a hundred steps, with the window answering between them.
constexpr std::size_t kRowsPerBatch = 1000;

// Lets events run between two steps of a count; false when the count should end there (the
// program is closing).
bool LetEventsRun(AppContext& ctx, const RunHandle& run) {
    ctx.ui.ProcessPendingEvents();
    return !run.ShouldStop();
}

// Appends the rows below those in the region list, a batch at a time.
void AppendRows(AppContext& ctx, const RunHandle& run, std::span<const RegionRow> rows) {
    while (!rows.empty()) {
        const std::size_t size = std::min(rows.size(), kRowsPerBatch);
        std::vector<std::vector<Text>> batch;
        batch.reserve(size);
        for (const RegionRow& row : rows.first(size)) {
            batch.push_back(RegionRowCells(row));
        }
        ctx.ui.ListAppendRows(main_window::kRegionList, std::move(batch));
        rows = rows.subspan(size);
        if (!LetEventsRun(ctx, run)) {
            return;
        }
    }
}

} // namespace

void RankProvinces(AppContext& ctx) {
    const RunHandle run = StartRun(ctx, RunKind::ProvinceCount);
    if (!run) {
        return;
    }
    const Text pasted = ctx.ui.GetText(main_window::kRegionText);
    // Each name is counted in the whole paste: a row a step, so that a paste of megabytes keeps
    // the window alive.
    for (std::size_t i = 0; i < kProvinceNames.size(); ++i) {
        ctx.ui.ListAppendRowWith(main_window::kRegionList, RegionRowCells(ProvinceRow(pasted, i)));
        if (!LetEventsRun(ctx, run)) {
            return;
        }
    }
}

void RankCities(AppContext& ctx) {
    const RunHandle run = StartRun(ctx, RunKind::CityCount);
    if (!run) {
        return;
    }
    const Text pasted = ctx.ui.GetText(main_window::kRegionText);
    AppendRows(ctx, run, CityRows(pasted));
}

} // namespace dalmiro
