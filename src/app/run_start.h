#pragma once
// Starting a command's run from its handler: the run, or the one short line that says which run
// is in the way (app/runs.h).
#include "app/context.h"

namespace dalmiro {

// Starts a run of this kind. When the run model refuses, tells the merchant in one line which
// run is going (or stopping) and returns the refused handle: the command then does nothing.
[[nodiscard]] RunHandle StartRun(AppContext& ctx, RunKind kind);

// Tells the merchant in one line that this run is in the way of what they asked for.
void TellBusy(AppContext& ctx, const GoingRun& run);

} // namespace dalmiro
