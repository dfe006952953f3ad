#include "mining_tab/auto_mining.h"

#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/run_start.h"
#include "client/related_words.h"
#include "client/suggestions.h"
#include "mining_tab/list_feed.h"
#include "mining_tab/mining_lists.h"
#include "mining_tab/mining_outcome.h"
#include "mining_tab/mining_texts.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace dalmiro {

namespace mw = main_window;
namespace texts = mining_texts;

namespace {

enum class AutoMiningKind { Broad, LevelOne, LevelTwo };

class AutoMiningRun {
  public:
    AutoMiningRun(AppContext& ctx, const RunHandle& run)
        : ctx_(ctx), run_(run), mining_(ctx.state.mining) {}

    void Run(AutoMiningKind kind) {
        switch (kind) {
        case AutoMiningKind::Broad:
            ForEachWorkWord(FetchSeedRelatedWords(), [this] { ExpandByRelatedWords(); });
            break;
        case AutoMiningKind::LevelOne:
            ForEachWorkWord(FetchSeedRelatedWords(), [this] { ExpandBySuggestions(); });
            break;
        case AutoMiningKind::LevelTwo:
            ForEachWorkWord(CollectLevelTwoWords(), [this] { ExpandBySuggestions(); });
            break;
        }
        results_.Flush();
    }

    const MiningOutcome& Outcome() const { return outcome_; }

  private:
    std::vector<Text> RelatedWordsOf(const Text& keyword) {
        const RelatedWordsQuery query{keyword, ctx_.state.platform.loginToken,
                                      ctx_.state.report.end};
        return outcome_.Take(FetchRelatedWords(ctx_.hosts, query), MiningSource::BackOffice);
    }

    std::vector<Text> CompletionsOf(const Text& keyword) {
        return outcome_.Take(FetchSuggestions(ctx_.hosts, keyword), MiningSource::Suggest);
    }

    // The seed's related words as rows of the first work list, numbered by their place in the
    // reply; a word the reply names twice gets two rows.
    std::vector<Text> FetchSeedRelatedWords() {
        mining_.keyword = ctx_.ui.GetText(mw::kSeedBox);
        std::vector<Text> words = RelatedWordsOf(mining_.keyword);
        std::vector<std::vector<Text>> rows;
        rows.reserve(words.size());
        for (std::size_t m = 0; m < words.size(); ++m)
            rows.push_back({std::to_string(m + 1), words[m]});
        Append(mw::kFirstWorkList, std::move(rows));
        return words;
    }

    // The completions of the seed's related words, each once, as rows of the second work list
    // (keyword column only).
    std::vector<Text> CollectLevelTwoWords() {
        std::vector<Text> levelTwo;
        std::unordered_set<Text> seen;
        ForEachWorkWord(FetchSeedRelatedWords(), [&] {
            std::vector<std::vector<Text>> rows;
            for (Text& word : CompletionsOf(mining_.keyword)) {
                if (!seen.insert(word).second)
                    continue;
                rows.push_back({Text(), word});
                levelTwo.push_back(std::move(word));
            }
            Append(mw::kSecondWorkList, std::move(rows));
        });
        return levelTwo;
    }

    void ExpandByRelatedWords() { AddResultRows(RelatedWordsOf(mining_.keyword)); }
    void ExpandBySuggestions() { AddResultRows(CompletionsOf(mining_.keyword)); }

    // The words not listed yet, as new result rows numbered on from the run's counter.
    void AddResultRows(const std::vector<Text>& candidates) {
        std::vector<std::vector<Text>> rows;
        for (Text& word : mining_.listed.TakeNew(candidates))
            rows.push_back({std::to_string(++mining_.rowCounter), std::move(word)});
        outcome_.AddedRows(rows.size());
        results_.Add(std::move(rows));
    }

    // Runs the step once per work word, the word in the shared keyword, letting events run after
    // each; stops early when the run is asked to stop.
    template <typename Step> void ForEachWorkWord(const std::vector<Text>& words, Step step) {
        for (const Text& word : words) {
            if (run_.ShouldStop())
                return;
            mining_.keyword = word;
            step();
            ctx_.ui.ProcessPendingEvents();
        }
    }

    void Append(ControlId list, std::vector<std::vector<Text>> rows) {
        if (!rows.empty())
            ctx_.ui.ListAppendRows(list, std::move(rows));
    }

    AppContext& ctx_;
    const RunHandle& run_;
    MiningState& mining_;
    MiningOutcome outcome_;
    ListFeed results_{ctx_.ui, mw::kMiningList};
};

// The kind of run the mode radio buttons and the depth choose; none in the long-tail mode without
// a depth.
std::optional<AutoMiningKind> ChosenKind(Ui& ui) {
    if (ui.IsChecked(mw::kBroadModeRadio))
        return AutoMiningKind::Broad;
    switch (ui.ComboSelectedIndex(mw::kDepthCombo)) {
    case 0:
        return AutoMiningKind::LevelOne;
    case 1:
        return AutoMiningKind::LevelTwo;
    default:
        return std::nullopt;
    }
}

} // namespace

void MineAutomatically(AppContext& ctx) {
    const std::optional<AutoMiningKind> kind = ChosenKind(ctx.ui);
    if (!kind) {
        TellUser(ctx, texts::kChooseDepth);
        return;
    }
    RunHandle run = StartRun(ctx, RunKind::AutoMining);
    if (!run)
        return;
    EmptyMiningLists(ctx);
    ctx.state.mining.rowCounter = 0;

    AutoMiningRun mining(ctx, run);
    mining.Run(*kind);
    if (run.ShouldStop())
        return; // the window is closing
    run.End();
    mining.Outcome().Tell(ctx,
                          *kind == AutoMiningKind::LevelTwo ? texts::kLevelTwoMiningDone
                                                            : texts::kAutoMiningDone,
                          texts::kAutoMiningCaption);
}

} // namespace dalmiro
