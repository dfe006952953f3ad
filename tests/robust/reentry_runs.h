#pragma once
// The runs the re-entry test fires commands into: how each is started on a prepared program
// (robust/reentry_world.h), which list it begins by emptying, and what happens inside it that a
// nested command can fire at.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "app/runs.h"
#include "robust/reentry_world.h"

#include <optional>
#include <ostream>

namespace dalmiro::test::reentry {

namespace mw = main_window;
namespace rw = ranking_window;

// What happens inside a run that a nested command fires at: a request the services received,
// rows (or combo-box items) the run wrote, a pause it began.
enum class Trigger { Request, RowsWritten, Pause };
constexpr unsigned Bit(Trigger trigger) {
    return 1u << static_cast<unsigned>(trigger);
}
inline constexpr unsigned kRequests = Bit(Trigger::Request);
inline constexpr unsigned kRows = Bit(Trigger::RowsWritten);
inline constexpr unsigned kAllTriggers = kRequests | kRows | Bit(Trigger::Pause);

struct RunCase {
    const char* name;
    RunKind kind;
    // What happens inside this run.
    unsigned triggers;
    RegionPaste paste;
    void (*start)(ReentryWorld&);
    // The list the run begins by emptying, if any.
    std::optional<ControlId> empties = std::nullopt;
};

inline void PrintTo(const RunCase& run, std::ostream* out) {
    *out << run.name;
}

inline void ChooseMining(ReentryWorld& world, bool broad, int depth) {
    world.ui.SetChecked(mw::kBroadModeRadio, broad);
    world.ui.SetChecked(mw::kLongTailModeRadio, !broad);
    world.ui.SetComboSelectedIndex(mw::kDepthCombo, depth);
    world.ui.Fire(mw::kAutoMineButton, EventKind::Clicked);
}

// clang-format off
inline const RunCase kRuns[] = {
    {"Analysis", RunKind::Analysis, kAllTriggers, RegionPaste::Small,
     [](ReentryWorld& w) { w.ui.SelectMenu(rw::kStartQueryMenu); }},
    {"Rerank", RunKind::Rerank, kRequests, RegionPaste::Small,
     [](ReentryWorld& w) {
         w.ui.SelectListRows(rw::kRankList, {1});
         w.ui.SelectMenu(rw::kRecheckRankMenu);
     }},
    {"Metrics", RunKind::Metrics, kAllTriggers, RegionPaste::Small,
     [](ReentryWorld& w) { w.ui.SelectMenu(mw::kFetchDataMenu); }},
    {"BroadMining", RunKind::AutoMining, kRequests | kRows, RegionPaste::Small,
     [](ReentryWorld& w) { ChooseMining(w, true, -1); }, mw::kMiningList},
    {"LevelOneMining", RunKind::AutoMining, kRequests | kRows, RegionPaste::Small,
     [](ReentryWorld& w) { ChooseMining(w, false, 0); }, mw::kMiningList},
    {"LevelTwoMining", RunKind::AutoMining, kRequests | kRows, RegionPaste::Small,
     [](ReentryWorld& w) { ChooseMining(w, false, 1); }, mw::kMiningList},
    {"FastMining", RunKind::FastMining, kRequests | kRows, RegionPaste::Small,
     [](ReentryWorld& w) { w.ui.Fire(mw::kFastMineButton, EventKind::Clicked); }},
    {"CampaignLoad", RunKind::CampaignLoad, kRequests, RegionPaste::Small,
     [](ReentryWorld& w) { w.ui.Fire(mw::kGetCampaignsButton, EventKind::Clicked); }},
    {"ItemLoad", RunKind::ItemLoad, kRequests, RegionPaste::Small,
     [](ReentryWorld& w) { w.ui.Fire(mw::kGetItemsButton, EventKind::Clicked); }},
    {"KeywordLoad", RunKind::KeywordLoad, kRequests, RegionPaste::Small,
     [](ReentryWorld& w) { w.ui.Fire(mw::kGetKeywordsButton, EventKind::Clicked); },
     rw::kRankList},
    {"ProvinceCount", RunKind::ProvinceCount, kRows, RegionPaste::Large,
     [](ReentryWorld& w) { w.ui.Fire(mw::kProvinceButton, EventKind::Clicked); }},
    {"CityCount", RunKind::CityCount, kRows, RegionPaste::Large,
     [](ReentryWorld& w) { w.ui.Fire(mw::kCityButton, EventKind::Clicked); }},
};
// clang-format on

} // namespace dalmiro::test::reentry
