#pragma once
// The watch on the ranking list's keywords: "定时查询" repeats the analysis on a schedule and tells
// which keywords fell; "停止定时" ends it. It never changes a bid.
#include "app/context.h"

#include <cstddef>
#include <cstdint>

namespace dalmiro {

// The longest single wait between two runs of a watch; a longer interval waits in steps.
inline constexpr std::int32_t kWatchWaitStepMicroseconds = 60'000'000;
// The alert list under the ranking list keeps this many lines, the latest first.
inline constexpr std::size_t kMostWatchAlertRows = 200;

// "定时查询". Refused in one line while any run goes, without a session, without a promoted item
// chosen or with an empty list. Otherwise asks for the interval and the alert rule and starts the
// watch (the run "定时查询", app/runs.h): an analysis run over the keywords listed at once, and
// then one every interval counted from the start of the run before, each an Analysis run of its
// own that plays no sound, opens no message box and records its rows under "定时查询". Between
// runs the window is free; a run falls due only once the command running then has ended.
//
// After each run, the keywords that meet the rule against their previous place in this watch (or,
// for a keyword the watch has not seen yet, the last place the history recorded for the item) go
// in one tray notification and at the top of the alert list, one line each. The status line says
// how many runs were made and when the next starts, and what kept the last run from its whole
// answer. A refusal for want of a session ends the watch and says the sign-in line once in the
// window and the tray. "清空数据" ends it too. Closing the window or the program ending ends it at
// once; "停止定时" ends it after the keyword in hand.
void StartRankWatch(AppContext& ctx);

// "停止定时": ends the watch (see StartRankWatch); one line when none is on.
void StopRankWatch(AppContext& ctx);

} // namespace dalmiro
