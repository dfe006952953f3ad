#include "mining_tab/fetch_data.h"

#include "app/keyword_history.h"
#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/run_start.h"
#include "client/item_count.h"
#include "client/market_analysis.h"
#include "client/sign_in_check.h"
#include "mining_tab/keyword_figures.h"
#include "mining_tab/mining_texts.h"
#include "util/numbers.h"

#include <optional>
#include <span>
#include <vector>

namespace dalmiro {

namespace mw = main_window;
namespace columns = mw::mining_columns;

namespace {

// What a run's requests met, for the one line at its end when one service gave nothing at all.
class FetchOutcome {
  public:
    // The day records of a market reply; none when the call failed.
    std::span<const MarketDay> Days(const CallResult<std::vector<MarketDay>>& market) {
        if (!market.Ok()) {
            marketFailure_ = marketFailure_.value_or(market.Failure());
            return {};
        }
        marketAnswered_ = true;
        return market.Value();
    }
    // The item count of a search page; none when the call failed or the page showed none.
    std::optional<long long> ItemCount(const CallResult<std::optional<long long>>& count) {
        if (!count.Ok()) {
            searchFailed_ = true;
            return std::nullopt;
        }
        searchAnswered_ = true;
        return count.Value();
    }

    // Says why, when one of the services never answered (the back office first).
    void Tell(AppContext& ctx) const {
        if (!marketAnswered_ && marketFailure_)
            TellBackOfficeFailure(ctx, *marketFailure_);
        else if (!searchAnswered_ && searchFailed_)
            TellUser(ctx, mining_texts::kSearchPageUnreachable, MessageIcon::Warning);
    }

  private:
    std::optional<CallFailure> marketFailure_;
    bool marketAnswered_ = false;
    bool searchFailed_ = false;
    bool searchAnswered_ = false;
};

// Records the row just written (the mining list names no campaign or item).
void RecordMetricsRow(AppContext& ctx, const Text& keyword, const std::vector<Text>& cells) {
    if (!ctx.state.history.Enabled())
        return;
    HistoryRow row;
    static const Text source = Gbk(mw::kFetchDataMenu.caption); // converted once, not per row
    row.source = source;
    row.keyword = keyword;
    row.figures = cells;
    RecordHistoryRow(ctx, HistoryList::Metrics, std::move(row));
}

// The last column's title in the layout, "流量价值": the figure this run writes there. "极速"
// retitles the column "竞争数" for the figure it writes.
Text TrafficValueTitle() {
    const ControlSpec* list = FindControl(mw::kMiningList.window, mw::kMiningList.name);
    return Gbk(list->columns[columns::kTrafficValue].title);
}

// Odd columns green, even ones light blue.
Colour ColumnColour(int column) {
    return column % 2 == 1 ? colours::kGreen : colours::kLightBlue;
}

// Writes the figures into the row when it still holds the keyword, and colours the keyword and
// every figure that is there (a missing one stays empty and uncoloured). False when the row holds
// another keyword now.
bool WriteRow(Ui& ui, int row, const Text& keyword, const MetricsRowFigures& figures) {
    if (ui.ListCellText(mw::kMiningList, row, columns::kKeyword) != keyword)
        return false;
    ui.SetListRowTexts(mw::kMiningList, row, columns::kImpressions, figures.cells);
    for (int column = columns::kKeyword; column < columns::kCount; ++column) {
        const bool filled =
            column == columns::kKeyword ||
            !figures.cells[static_cast<std::size_t>(column - columns::kImpressions)].empty();
        if (filled)
            ui.SetCellColour(mw::kMiningList, row, column, ColumnColour(column), std::nullopt);
    }
    return true;
}

} // namespace

void FetchKeywordData(AppContext& ctx) {
    RunHandle run = StartRun(ctx, RunKind::Metrics);
    if (!run)
        return;
    Ui& ui = ctx.ui;
    const std::vector<Text> keywords = ui.ListColumnTexts(mw::kMiningList, columns::kKeyword);
    const int rows = static_cast<int>(keywords.size());
    ui.SetProgressPosition(mw::kFetchProgress, 0);
    ui.SetProgressMaximum(mw::kFetchProgress, rows);
    if (rows == 0)
        return;
    if (const auto failure = CheckToken(ctx.state.platform.loginToken)) {
        run.End();
        TellBackOfficeFailure(ctx, *failure);
        return;
    }

    ui.SetListColumnTitle(mw::kMiningList, columns::kTrafficValue, TrafficValueTitle());
    FetchOutcome outcome;
    for (int row = 0; row < rows; ++row) {
        const Text& keyword = keywords[static_cast<std::size_t>(row)];
        const CallResult<std::vector<MarketDay>> market =
            FetchMarketAnalysis(ctx.hosts, {keyword, ctx.state.platform.loginToken,
                                            ctx.state.report.start, ctx.state.report.end});
        if (!market.Ok() && market.Failure() == CallFailure::NotSignedIn) {
            run.End();
            TellSignIn(ctx);
            return;
        }
        if (run.StopAsked())
            return; // the window is closing
        const std::span<const MarketDay> days = outcome.Days(market);
        const std::optional<long long> itemCount =
            outcome.ItemCount(FetchItemCount(ctx.hosts, keyword));
        const MetricsRowFigures figures =
            FiguresOfKeyword(days, itemCount, TextToNumber(ui.GetText(mw::kProfitBox)));
        if (WriteRow(ui, row, keyword, figures)) {
            if (figures.alert)
                ui.PlayAlert();
            RecordMetricsRow(ctx, keyword, figures.cells);
        }

        if (run.ShouldStop())
            break; // asked during this keyword: it stays uncounted
        ui.SetProgressPosition(mw::kFetchProgress, row + 1);
        if (row + 1 < rows) {
            // A stop chosen during the pause lets it run its course and the next row through;
            // closing MainWindow wakes it and ends the run.
            if (const std::int32_t pause = DelayMicroseconds(ui.GetText(mw::kDelayBox)); pause > 0)
                run.Pause(pause);
            if (run.StopAsked())
                return;
        }
    }
    const bool closing = run.StopAsked();
    run.End();
    if (!closing)
        outcome.Tell(ctx);
}

} // namespace dalmiro
