#include "ranking_window/rank_list_commands.h"

#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "ranking_window/ranking_texts.h"

namespace dalmiro {

using ranking_window::kRankList;
namespace texts = ranking_texts;

void StopKeywordLoops(AppContext& ctx) {
    RequestStop(ctx.state);
}

void ClearRankList(AppContext& ctx) {
    if (const auto writer = ctx.state.runs.WriterOf(kRankList)) {
        if (writer->kind != RunKind::Analysis) {
            TellBusy(ctx, *writer);
            return;
        }
        // The run ends after the keyword in hand, whose row is gone by then.
        ctx.state.runs.Stop(RunKind::Analysis);
    }
    // A watch has nothing left to watch: it ends now rather than at its next run.
    ctx.state.runs.Stop(RunKind::Watch);
    ctx.ui.ListClear(kRankList);
}

void CopySelectedKeyword(AppContext& ctx) {
    const int row = ctx.ui.ListSelectedRow(kRankList);
    if (row < 0) {
        TellUser(ctx, texts::kPickKeywordToCopy);
        return;
    }
    ctx.ui.SetClipboardText(
        ctx.ui.ListCellText(kRankList, row, ranking_window::rank_columns::kKeyword));
    ctx.ui.ShowBalloonTip(ranking_window::kBalloon, Gbk(texts::kKeywordCopied));
}

void ShowAnalysisHelp(AppContext& ctx) {
    std::string help;
    for (const std::string_view line : texts::kHelpLines) {
        if (!help.empty())
            help += "\r\n";
        help += line;
    }
    ctx.ui.ShowMessage(Gbk(help), Gbk(texts::kHelpCaption), MessageButtons::Ok, MessageIcon::None,
                       std::nullopt);
}

} // namespace dalmiro
