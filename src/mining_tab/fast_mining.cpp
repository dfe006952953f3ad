#include "mining_tab/fast_mining.h"

#include "app/main_window_controls.h"
#include "app/notice_texts.h"
#include "app/run_start.h"
#include "client/related_word_figures.h"
#include "client/suggestions.h"
#include "mining_tab/fast_row.h"
#include "mining_tab/list_feed.h"
#include "mining_tab/mining_lists.h"
#include "mining_tab/mining_outcome.h"
#include "mining_tab/mining_texts.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace dalmiro {

namespace mw = main_window;
namespace texts = mining_texts;

namespace {

// After each request to the back office's insight tool.
constexpr std::int32_t kPauseMicroseconds = 1000;

class FastMiningRun {
  public:
    FastMiningRun(AppContext& ctx, const RunHandle& run)
        : ctx_(ctx), run_(run), mining_(ctx.state.mining) {}

    // The related words of each of the seed's completions.
    void FirstPass() {
        mining_.keyword = ctx_.ui.GetText(mw::kSeedBox);
        const std::vector<Text> completions =
            outcome_.Take(FetchSuggestions(ctx_.hosts, mining_.keyword), MiningSource::Suggest);
        for (const Text& completion : completions) {
            if (run_.ShouldStop())
                return;
            mining_.keyword = completion;
            FetchRelatedWithFigures();
            run_.Pause(kPauseMicroseconds);
            ctx_.ui.ProcessPendingEvents();
        }
        results_.Flush();
        mining_.fastSecondPassCount = ctx_.ui.ListRowCount(mw::kMiningList);
    }

    // The related words of the words fast mining wrote, from the first on, up to the row count the
    // first pass left and never beyond the words there were when this pass began.
    void SecondPass() {
        const std::size_t visits =
            std::min(static_cast<std::size_t>(std::max(mining_.fastSecondPassCount, 0)),
                     mining_.fastWords.size());
        for (std::size_t i = 0; i < visits; ++i) {
            if (run_.ShouldStop())
                return;
            mining_.keyword = mining_.fastWords[i];
            FetchRelatedWithFigures();
            ctx_.ui.ProcessPendingEvents();
            run_.Pause(kPauseMicroseconds);
        }
    }

    // Shows the rows still waiting for the list.
    void Flush() { results_.Flush(); }

    const MiningOutcome& Outcome() const { return outcome_; }

  private:
    // One request for the shared keyword; each word not listed yet becomes a row.
    void FetchRelatedWithFigures() {
        ctx_.ui.SetListColumnTitle(mw::kMiningList, mw::mining_columns::kTrafficValue,
                                   Gbk(texts::kCompetitionTitle));
        const RelatedWordFiguresQuery query{mining_.keyword, ctx_.state.platform.loginToken};
        const std::vector<RelatedWordFigures> words =
            outcome_.Take(FetchRelatedWordFigures(ctx_.hosts, query), MiningSource::BackOffice);
        std::vector<std::vector<Text>> rows;
        for (const RelatedWordFigures& word : words) {
            if (mining_.listed.Contains(word.word))
                continue;
            mining_.listed.Add(word.word);
            mining_.fastWords.push_back(word.word);
            rows.push_back(FastMiningRow(mining_.fastRowCounter++, word));
        }
        outcome_.AddedRows(rows.size());
        results_.Add(std::move(rows));
    }

    AppContext& ctx_;
    const RunHandle& run_;
    MiningState& mining_;
    MiningOutcome outcome_;
    ListFeed results_{ctx_.ui, mw::kMiningList};
};

} // namespace

void MineFast(AppContext& ctx) {
    RunHandle run = StartRun(ctx, RunKind::FastMining);
    if (!run)
        return;
    CheckListedIndex(ctx);
    FastMiningRun mining(ctx, run);
    mining.FirstPass();
    if (run.ShouldStop())
        return; // the window is closing
    mining.SecondPass();
    mining.Flush();
    if (run.ShouldStop())
        return;
    run.End();
    mining.Outcome().Tell(ctx, texts::kFastMiningDone, notice_texts::kCaption);
}

} // namespace dalmiro
