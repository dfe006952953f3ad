#include "mining_tab/mining_list_commands.h"

#include "app/main_window_controls.h"
#include "app/notice_texts.h"
#include "app/notices.h"
#include "app/run_start.h"
#include "mining_tab/mining_lists.h"
#include "mining_tab/mining_texts.h"
#include "mining_tab/rows_containing.h"

#include <string>
#include <utility>
#include <vector>

namespace dalmiro {

namespace mw = main_window;
namespace texts = mining_texts;

void ClearMiningLists(AppContext& ctx) {
    for (const ControlId list : {mw::kFirstWorkList, mw::kMiningList, mw::kSecondWorkList}) {
        if (const auto writer = ctx.state.runs.WriterOf(list)) {
            TellBusy(ctx, *writer);
            return;
        }
    }
    EmptyMiningLists(ctx);
}

namespace {

// "将删除 378 行中的 378 行，确定吗？"; true when the merchant answers yes.
bool RemovalConfirmed(AppContext& ctx, std::size_t removed, std::size_t total) {
    const Text question = Gbk(texts::kRemovalAskBefore) + std::to_string(total) +
                          Gbk(texts::kRemovalAskOf) + std::to_string(removed) +
                          Gbk(texts::kRemovalAskAfter);
    return ctx.ui.ShowMessage(question, Gbk(notice_texts::kCaption), MessageButtons::YesNo,
                              MessageIcon::Question, std::nullopt) == MessageAnswer::Yes;
}

} // namespace

void RemoveRowsContaining(AppContext& ctx) {
    const Text word = ctx.ui.GetText(mw::kSeedBox);
    if (word.empty()) {
        TellUser(ctx, texts::kEnterWordToRemove);
        return;
    }
    const RunHandle run = StartRun(ctx, RunKind::Removal);
    if (!run)
        return;
    const std::vector<Text> keywords =
        ctx.ui.ListColumnTexts(mw::kMiningList, mw::mining_columns::kKeyword);
    std::vector<int> rows = RowsContaining(keywords, word);
    if (rows.empty())
        return;
    // The word still in the box after mining is in nearly every row: a removal of most of the list
    // is asked about first. The run holds the list while the question is open, so the rows stay
    // where they were counted; a window closed meanwhile stops the run.
    if (rows.size() * 2 > keywords.size() &&
        (!RemovalConfirmed(ctx, rows.size(), keywords.size()) || run.ShouldStop()))
        return;
    for (const int row : rows)
        ctx.state.mining.listed.Remove(keywords[static_cast<std::size_t>(row)]);
    ctx.ui.ListDeleteRows(mw::kMiningList, std::move(rows));
}

void CopyMinedKeyword(AppContext& ctx) {
    const int row = ctx.ui.ListSelectedRow(mw::kMiningList);
    if (row < 0) {
        TellUser(ctx, texts::kPickRowToCopy);
        return;
    }
    ctx.ui.SetClipboardText(
        ctx.ui.ListCellText(mw::kMiningList, row, mw::mining_columns::kKeyword));
    ctx.ui.ShowBalloonTip(mw::kMiningBalloon, Gbk(texts::kCopied));
}

void StopFetchingData(AppContext& ctx) {
    RequestStop(ctx.state);
}

} // namespace dalmiro
