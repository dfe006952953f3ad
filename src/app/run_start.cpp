/*
 * Starts a command's run; on refusal it shows the busy line of the run in the way, with no owner
 * window, and returns the refused handle.
 */
#include "app/run_start.h"

#include "app/notice_texts.h"

namespace dalmiro {

RunHandle StartRun(AppContext& ctx, RunKind kind) {
    RunHandle run = ctx.state.runs.Start(kind);
    if (!run)
        TellBusy(ctx, run.RefusedBy());
    return run;
}

void TellBusy(AppContext& ctx, const GoingRun& run) {
    ctx.ui.ShowMessage(BusyLine(run), Gbk(notice_texts::kCaption), MessageButtons::Ok,
                       MessageIcon::Information, std::nullopt);
}

} // namespace dalmiro
