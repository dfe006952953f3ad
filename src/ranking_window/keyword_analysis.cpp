#include "ranking_window/keyword_analysis.h"

#include "app/notice_texts.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "client/market_analysis.h"
#include "client/ranking_lookup.h"
#include "client/sign_in_check.h"
#include "ranking_window/analysis_figures.h"
#include "ranking_window/rank_history.h"
#include "ranking_window/ranked_rows.h"
#include "ranking_window/ranking_texts.h"
#include "ranking_window/watch_alerts.h"

#include <algorithm>
#include <vector>

namespace dalmiro {

namespace rank_columns = ranking_window::rank_columns;
using ranking_window::kRankList;

namespace {

// How one keyword went.
enum class KeywordEnd {
    Written, // its row shows what the replies gave
    // The back office refused for want of a session: the run ends.
    NotSignedIn,
    // The row no longer holds the keyword (the list was cleared, the window closed): nothing was
    // written, and the run ends.
    RowGone,
};

struct KeywordOutcome {
    KeywordEnd end = KeywordEnd::Written;
    // A call that got no answer or was refused; the row shows what is missing.
    std::optional<CallFailure> failure;
    // Where the look-up placed the item (written keywords only).
    WatchPlace place;
};

// A keyword that ended before its row was written.
KeywordOutcome Ended(KeywordEnd end) {
    KeywordOutcome outcome;
    outcome.end = end;
    return outcome;
}

// Writes the keyword's columns into its row, with no events in between: the rank (when the item
// is among the ads), the figures, the ratio, grade and strength, then the grade's colour and
// sound.
void WriteKeywordRow(Ui& ui, int row, std::optional<int> position, const AnalysisCells& cells,
                     PassKind kind) {
    const Text shownGrade = ui.ListCellText(kRankList, row, rank_columns::kGrade);
    if (position) {
        std::vector<Text> texts{std::to_string(*position)};
        texts.insert(texts.end(), cells.figures.begin(), cells.figures.end());
        ui.SetListRowTexts(kRankList, row, rank_columns::kRank, std::move(texts));
    } else {
        ui.SetListRowTexts(kRankList, row, rank_columns::kSearchCount, cells.figures);
    }
    ui.SetListRowTexts(kRankList, row, rank_columns::kRatio, cells.grading);

    const std::optional<Colour> colour =
        cells.grade ? LookOf(*cells.grade).colour : std::optional<Colour>();
    if (colour) {
        ui.SetCellColour(kRankList, row, rank_columns::kGrade, *colour, std::nullopt);
    } else if (const auto shown = GradeOfWord(shownGrade); shown && LookOf(*shown).colour) {
        // The cell showed a coloured grade: it goes back to the colours of an uncoloured cell.
        ui.SetCellColour(kRankList, row, rank_columns::kGrade, colours::kBlack, std::nullopt);
    }
    if (kind == PassKind::Merchant && cells.grade && LookOf(*cells.grade).sound)
        ui.PlayAlert();
}

// Records the row just written: the bid as it shows it, the rank this look-up found (the rank
// cell keeps its old text when the item is not among the ads, the history does not: a watch's
// first run reads it back), the figures and the grading.
void RecordAnalysedRow(AppContext& ctx, int row, const WatchPlace& place,
                       const AnalysisCells& cells, PassKind kind,
                       std::optional<HistoryFault>& fault) {
    if (!ctx.state.history.Enabled())
        return;
    std::vector<Text> figures{ctx.ui.ListCellText(kRankList, row, rank_columns::kBid),
                              RecordedRankText(place)};
    // The columns from the search figure to the average price, then ratio, grade and strength.
    figures.resize(2 + (rank_columns::kAveragePrice - rank_columns::kSearchCount + 1));
    std::copy_n(cells.figures.begin(), std::min(cells.figures.size(), figures.size() - 2),
                figures.begin() + 2);
    figures.insert(figures.end(), cells.grading.begin(), cells.grading.end());
    // Converted once, not for every row.
    static const Text merchantSource = Gbk(ranking_window::kStartQueryMenu.caption);
    static const Text watchSource = Gbk(ranking_window::kWatchMenu.caption);
    // The merchant's run tells a fault in a message box; a watch's keeps it for its status line.
    const bool merchant = kind == PassKind::Merchant;
    RecordRankRow(ctx, merchant ? merchantSource : watchSource, place.keyword, std::move(figures),
                  merchant ? nullptr : &fault);
}

KeywordOutcome AnalyseKeyword(AppContext& ctx, int row, const Text& keyword, PassKind kind,
                              std::optional<HistoryFault>& historyFault) {
    const Text token = ctx.state.platform.loginToken;
    if (CheckToken(token) == CallFailure::NotSignedIn)
        return Ended(KeywordEnd::NotSignedIn);
    KeywordOutcome outcome;
    const auto lookup = FetchRankingLookup(ctx.hosts, keyword);
    if (!lookup.Ok()) {
        if (lookup.Failure() == CallFailure::NotSignedIn)
            return Ended(KeywordEnd::NotSignedIn);
        outcome.failure = lookup.Failure();
    }
    if (!RowHoldsKeyword(ctx.ui, row, keyword))
        return Ended(KeywordEnd::RowGone);

    const auto market = FetchMarketAnalysis(
        ctx.hosts, {keyword, token, ctx.state.report.start, ctx.state.report.end});
    if (!market.Ok()) {
        if (market.Failure() == CallFailure::NotSignedIn)
            return Ended(KeywordEnd::NotSignedIn);
        outcome.failure = market.Failure();
    }
    if (!RowHoldsKeyword(ctx.ui, row, keyword))
        return Ended(KeywordEnd::RowGone);

    // The item chosen now: the merchant may have chosen another during the run.
    const WatchPlace place =
        lookup.Ok() ? LookedUpPlace(keyword, lookup.Value().adItemIds, ChosenItemId(ctx))
                    : WatchPlace{keyword, false, std::nullopt};
    const std::optional<KeywordFigures> figures =
        market.Ok() ? FiguresOfDays(market.Value()) : std::nullopt;
    const AnalysisCells cells = CellsOf(figures);
    WriteKeywordRow(ctx.ui, row, place.rank, cells, kind);
    RecordAnalysedRow(ctx, row, place, cells, kind, historyFault);
    outcome.place = place;
    return outcome;
}

} // namespace

AnalysisPass RunAnalysisPass(AppContext& ctx, const RunHandle& run, PassKind kind,
                             const RunHandle* watch) {
    AnalysisPass pass;
    const auto stopped = [&pass] {
        pass.end = AnalysisPass::End::Stopped;
        return pass;
    };
    const std::vector<Text> keywords = ctx.ui.ListColumnTexts(kRankList, rank_columns::kKeyword);
    pass.places.reserve(keywords.size());
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (i > 0) {
            // "停止查询" during the pause lets it run its course and the next keyword through; a
            // window closed, a list cleared or the program ending wakes it and ends the run.
            run.Pause(kAnalysisPauseMicroseconds);
            if (run.StopAsked())
                return stopped();
        }
        const int row = static_cast<int>(i);
        if (!RowHoldsKeyword(ctx.ui, row, keywords[i]))
            return stopped();
        KeywordOutcome outcome = AnalyseKeyword(ctx, row, keywords[i], kind, pass.historyFault);
        if (outcome.end == KeywordEnd::NotSignedIn) {
            pass.end = AnalysisPass::End::NotSignedIn;
            return pass;
        }
        if (outcome.end == KeywordEnd::RowGone)
            return stopped();
        pass.places.push_back(std::move(outcome.place));
        if (outcome.failure)
            pass.failure = outcome.failure;
        if (run.StopAsked())
            return stopped();
        if (run.ShouldStop() || (watch && watch->StopAsked()))
            return pass;
    }
    return pass;
}

void RunKeywordAnalysis(AppContext& ctx) {
    RunHandle run = StartRun(ctx, RunKind::Analysis);
    if (!run)
        return;
    // Each message below ends the run first, so that nothing is refused while it shows.
    if (const auto failure = CheckToken(ctx.state.platform.loginToken)) {
        run.End();
        TellBackOfficeFailure(ctx, *failure);
        return;
    }
    if (ChosenItemId(ctx).empty()) {
        run.End();
        TellUser(ctx, notice_texts::kPickItem);
        return;
    }

    const AnalysisPass pass = RunAnalysisPass(ctx, run, PassKind::Merchant);
    if (pass.end == AnalysisPass::End::Stopped)
        return;
    if (pass.end == AnalysisPass::End::NotSignedIn) {
        run.End();
        TellSignIn(ctx);
        return;
    }
    // Finished by "停止查询": it shows nothing more.
    if (run.ShouldStop())
        return;

    run.End();
    if (pass.failure) {
        // Rows without data were not answered, rather than ranked beyond the first hundred ads.
        TellBackOfficeFailure(ctx, *pass.failure);
        return;
    }
    ctx.ui.ShowMessage(Gbk(ranking_texts::kAnalysisDone), Gbk(ranking_texts::kAnalysisDoneCaption),
                       MessageButtons::Ok, MessageIcon::None, std::nullopt);
}

} // namespace dalmiro
