/*
 * Connects the commands and the trend window to the session's HistoryLog. It stamps rows and bid
 * changes with the current time, records them, shows the first fault as a warning, and builds a
 * TrendView from a keyword's recorded rows and bid changes. Recorded figures are kept by position,
 * and FigureColumns maps each position to the list column it came from. RecordedFigureIndex, the
 * table's column titles and the chart series all read that one mapping. TrendViewOf merges the two
 * time-ordered sequences into one table, plus chart series whose values line up one-to-one with
 * view.times.
 */
#include "app/keyword_history.h"

#include "app/bid_range.h"
#include "app/history_texts.h"
#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <span>

namespace dalmiro {
namespace {

namespace rank_columns = ranking_window::rank_columns;
namespace mining_columns = main_window::mining_columns;

// The list column each recorded figure comes from, in the order the history keeps them.
constexpr int kRankingFigureColumns[] = {
    rank_columns::kBid,          rank_columns::kRank,      rank_columns::kSearchCount,
    rank_columns::kImpressions,  rank_columns::kClickRate, rank_columns::kConversionRate,
    rank_columns::kAveragePrice, rank_columns::kRatio,     rank_columns::kGrade,
    rank_columns::kStrength,
};
// The order of both arrays is the order figures are stored in, so reordering them would misread
// rows already recorded.
constexpr int kMetricsFigureColumns[] = {
    mining_columns::kImpressions,
    mining_columns::kItemCount,
    mining_columns::kClickRate,
    mining_columns::kConversionRate,
    mining_columns::kBid,
    mining_columns::kPlatformMultiple,
    mining_columns::kSearchMultiple,
    mining_columns::kTrafficValue,
};

// A series of the chart: the figure (by its list column) and its axis.
struct ChartedFigure {
    // The list column the series reads, looked up through RecordedFigureIndex.
    int column;
    // True places the series on the right axis (price or rate) instead of the left one.
    bool rightAxis;
};
// The ranking chart leaves "平均出价" to the table: rows recorded before the column showed the
// market's average price hold the conversion figure there, and a line through both would mislead.
constexpr ChartedFigure kRankingChart[] = {
    {rank_columns::kRank, false},
    {rank_columns::kBid, true},
};
// Impressions go on the left axis; both rates share the right one.
constexpr ChartedFigure kMetricsChart[] = {
    {mining_columns::kImpressions, false},
    {mining_columns::kClickRate, true},
    {mining_columns::kConversionRate, true},
};

std::span<const int> FigureColumns(HistoryList list) {
    if (list == HistoryList::Ranking)
        return kRankingFigureColumns;
    return kMetricsFigureColumns;
}

ControlId ListOf(HistoryList list) {
    return list == HistoryList::Ranking ? ranking_window::kRankList : main_window::kMiningList;
}

// Takes the title from the list's layout spec; it is empty when the control is not found or the
// column is out of range.
Text ColumnTitle(HistoryList list, int column) {
    const ControlId control = ListOf(list);
    const ControlSpec* spec = FindControl(control.window, control.name);
    if (!spec || column < 0 || column >= static_cast<int>(spec->columns.size()))
        return {};
    return Gbk(spec->columns[static_cast<std::size_t>(column)].title);
}

void TellFault(AppContext& ctx, HistoryFault fault) {
    // HistoryFault::None is never shown to the merchant.
    if (fault != HistoryFault::None)
        TellUser(ctx, HistoryFaultText(fault), MessageIcon::Warning);
}

} // namespace

std::string_view HistoryFaultText(HistoryFault fault) {
    switch (fault) {
    case HistoryFault::None:
        // None falls through to an empty text.
        break;
    case HistoryFault::Damaged:
        return history_texts::kDamaged;
    case HistoryFault::Locked:
        return history_texts::kLocked;
    case HistoryFault::Newer:
        return history_texts::kNewer;
    case HistoryFault::Unusable:
        return history_texts::kUnusable;
    }
    return {};
}

// For the ranking list, kRank gives 1 and kBid gives 0; a column that is not recorded gives -1.
int RecordedFigureIndex(HistoryList list, int column) {
    const std::span<const int> columns = FigureColumns(list);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == column)
            return static_cast<int>(i);
    return -1;
}

std::string HistoryTimeText(const LocalDateTime& time) {
    // Written by hand rather than by snprintf: it is done for every row a run records.
    std::string text = "0000-00-00 00:00:00";
    const auto put = [&text](std::size_t at, std::size_t width, int value) {
        // Digits are written from right to left, so month 5 becomes "05"; a value wider than its
        // field keeps only its low digits.
        for (std::size_t i = at + width; i-- > at; value /= 10)
            text[i] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, time.date.year);
    put(5, 2, time.date.month);
    put(8, 2, time.date.day);
    put(11, 2, time.hour);
    put(14, 2, time.minute);
    put(17, 2, time.second);
    return text;
}

void RecordHistoryRow(AppContext& ctx, HistoryList list, HistoryRow row,
                      std::optional<HistoryFault>* fault) {
    // The check comes first, so a disabled log neither reads the clock nor stamps the row.
    if (!ctx.state.history.Enabled())
        return;
    row.recordedAt = HistoryTimeText(CurrentClock().Now());
    // With `fault` given, the caller collects the fault to tell it later; without it, the fault is
    // told at once.
    if (const auto met = ctx.state.history.Record(list, row)) {
        if (fault)
            *fault = met;
        else
            TellFault(ctx, *met);
    }
}

void RecordBidChange(AppContext& ctx, BidChange change) {
    if (!ctx.state.history.Enabled())
        return;
    change.recordedAt = HistoryTimeText(CurrentClock().Now());
    if (const auto fault = ctx.state.history.RecordBidChange(change))
        TellFault(ctx, *fault);
}

// The batch number is returned even after a fault, because HistoryLog still hands out a fresh
// non-zero number.
std::int64_t NextBidBatch(AppContext& ctx) {
    std::int64_t batch = 0;
    if (const auto fault = ctx.state.history.NextBidBatch(batch))
        TellFault(ctx, *fault);
    return batch;
}

std::vector<BidChange> LatestBidBatch(AppContext& ctx) {
    std::vector<BidChange> changes;
    if (const auto fault = ctx.state.history.LatestBidBatch(changes))
        TellFault(ctx, *fault);
    return changes;
}

std::optional<double> FigureValue(const Text& text) {
    std::string_view figure(text);
    // Only the text before the first '|' is read; for " +1.5元|x" this leaves " +1.5元", which
    // parses as 1.5 because from_chars stops before "元".
    figure = figure.substr(0, figure.find('|'));
    while (!figure.empty() && figure.front() == ' ')
        figure.remove_prefix(1);
    // from_chars rejects a leading '+', so it is dropped here.
    if (!figure.empty() && figure.front() == '+')
        figure.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    // An empty figure, or text such as the no-ratio mark, gives no value.
    if (error != std::errc() || end == figure.data())
        return std::nullopt;
    return value;
}

TrendView TrendViewOf(HistoryList list, const Text& keyword, const std::vector<HistoryRow>& rows,
                      const std::vector<BidChange>& bidChanges) {
    const bool ranking = list == HistoryList::Ranking;
    // A keyword's own bid is a figure of the ranking list only.
    const std::span<const BidChange> changes =
        ranking ? std::span<const BidChange>(bidChanges) : std::span<const BidChange>();
    TrendView view;
    view.title =
        Gbk(ranking ? history_texts::kRankTrendTitle : history_texts::kDataTrendTitle) + keyword;
    // With no rows and no changes, the view holds only its title and a notice.
    if (rows.empty() && changes.empty()) {
        view.notice = Gbk(history_texts::kNeverRecorded);
        return view;
    }
    view.leftAxisTitle = Gbk(ranking ? history_texts::kRankAxis : history_texts::kImpressionsAxis);
    view.leftAxisValues = AxisValues::Whole; // a rank, or a count of impressions
    // The rank axis is reversed because a smaller rank is the better one.
    view.leftAxisReversed = ranking;
    view.rightAxisTitle = Gbk(ranking ? history_texts::kPriceAxis : history_texts::kRateAxis);
    view.rightAxisValues = AxisValues::Fractional; // a price, or a rate

    // These titles must match the cells built in addRow and addChange: time, source, the ranking
    // list's campaign and item, then the figures.
    view.columnTitles = {Gbk(history_texts::kTimeColumn), Gbk(history_texts::kSourceColumn)};
    if (ranking) {
        view.columnTitles.push_back(Gbk(history_texts::kCampaignColumn));
        view.columnTitles.push_back(Gbk(history_texts::kItemColumn));
    }
    for (const int column : FigureColumns(list))
        view.columnTitles.push_back(ColumnTitle(list, column));

    const std::span<const ChartedFigure> charted =
        ranking ? std::span<const ChartedFigure>(kRankingChart)
                : std::span<const ChartedFigure>(kMetricsChart);
    // Series i belongs to charted[i]; addRow and addChange index view.series by that position.
    for (const ChartedFigure& figure : charted)
        view.series.push_back({ColumnTitle(list, figure.column), figure.rightAxis, {}});
    // The changes are marked on the bid line by a series of their own points.
    TrendSeries* marks = nullptr;
    // The pointer is taken after the last push_back into view.series, so no reallocation can move
    // it afterwards.
    if (!changes.empty()) {
        view.series.push_back(
            {Gbk(history_texts::kBidChangeSeries), true, {}, TrendDrawing::Points});
        marks = &view.series.back();
    }

    // Each row adds one value to every series, keeping every series as long as view.times.
    const auto addRow = [&](const HistoryRow& row) {
        view.times.push_back(row.recordedAt);
        std::vector<Text> cells{row.recordedAt, row.source};
        if (ranking) {
            cells.push_back(row.campaign);
            cells.push_back(row.item);
        }
        cells.insert(cells.end(), row.figures.begin(), row.figures.end());
        view.rows.push_back(std::move(cells));
        for (std::size_t i = 0; i < charted.size(); ++i) {
            const int index = RecordedFigureIndex(list, charted[i].column);
            // A row recorded with fewer figures than are now kept gets no value for the missing
            // ones.
            const bool present = index >= 0 && index < static_cast<int>(row.figures.size());
            view.series[i].values.push_back(
                present ? FigureValue(row.figures[static_cast<std::size_t>(index)]) : std::nullopt);
        }
        if (marks)
            marks->values.push_back(std::nullopt);
    };
    // A change is a row of the ranking table with its bid alone: the item is not known, the
    // other figures were not looked at.
    const auto addChange = [&](const BidChange& change) {
        view.times.push_back(change.recordedAt);
        // The item cell stays empty, since a bid change does not record its item.
        std::vector<Text> cells{change.recordedAt, change.source, change.campaign, Text()};
        std::vector<Text> figures(FigureColumns(list).size());
        const Text newBid = BidYuanText(static_cast<double>(change.newBidFen));
        // For old 35 fen and new 120, the bid cell reads "0.35元 → 1.2元"; without an old bid it
        // reads "1.2元" alone.
        figures[static_cast<std::size_t>(RecordedFigureIndex(list, rank_columns::kBid))] =
            change.oldBidFen ? BidYuanText(static_cast<double>(*change.oldBidFen)) +
                                   Gbk(history_texts::kBidChangeArrow) + newBid
                             : newBid;
        cells.insert(cells.end(), figures.begin(), figures.end());
        view.rows.push_back(std::move(cells));
        // Divided, not multiplied by 0.01: 150 fen is exactly the 1.5 a row's "1.5元" reads.
        const double yuan = static_cast<double>(change.newBidFen) / 100.0;
        for (std::size_t i = 0; i < charted.size(); ++i)
            view.series[i].values.push_back(charted[i].column == rank_columns::kBid
                                                ? std::optional<double>(yuan)
                                                : std::nullopt);
        // marks is non-null here, because addChange only runs when changes is not empty.
        marks->values.push_back(yuan);
    };
    // Both oldest first; a row and a change of the same second in that order.
    std::size_t row = 0;
    std::size_t change = 0;
    // A standard merge of two oldest-first sequences; on an equal time text, `<=` places the row
    // before the change.
    while (row < rows.size() || change < changes.size()) {
        if (change == changes.size() ||
            (row < rows.size() && rows[row].recordedAt <= changes[change].recordedAt))
            addRow(rows[row++]);
        else
            addChange(changes[change++]);
    }
    return view;
}

void ShowKeywordTrend(AppContext& ctx, HistoryList list, const Text& keyword) {
    // History that is off gives a plain notice instead of a window.
    if (!ctx.state.history.Enabled()) {
        TellUser(ctx, history_texts::kHistoryOff);
        return;
    }
    std::vector<HistoryRow> rows;
    // Any read fault is shown, which also turns history off, and no window opens.
    if (const auto fault = ctx.state.history.Rows(list, keyword, rows)) {
        TellFault(ctx, *fault);
        return;
    }
    std::vector<BidChange> changes;
    // Bid changes are fetched only for the ranking list; TrendViewOf ignores them for the metrics
    // list.
    if (list == HistoryList::Ranking) {
        if (const auto fault = ctx.state.history.BidChanges(keyword, changes)) {
            TellFault(ctx, *fault);
            return;
        }
    }
    ctx.ui.ShowTrend(TrendViewOf(list, keyword, rows, changes));
}

} // namespace dalmiro
