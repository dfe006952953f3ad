#pragma once
// Recording the rows runs finish and the bid changes commands make into the keyword history, and
// the trend window of one keyword read back from it. A history fault is told once, in one line, and
// never touches the lists.
#include "app/context.h"
#include "app/history_records.h"
#include "app/trend_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

// "2024-05-20 09:05:00".
std::string HistoryTimeText(const LocalDateTime& time);

// Where the figure of a list column sits in the list's recorded rows; -1 when it is not recorded.
int RecordedFigureIndex(HistoryList list, int column);

// The one line (UTF-8) that tells a history fault; empty for None.
std::string_view HistoryFaultText(HistoryFault fault);

// Records the row with the clock's time now (its recordedAt is set here). A fault turns history
// off (as any does) and is told in one line, or, when `fault` is given, goes there untold: a
// watch opens no message box.
void RecordHistoryRow(AppContext& ctx, HistoryList list, HistoryRow row,
                      std::optional<HistoryFault>* fault = nullptr);

// Records the bid change with the clock's time now (its recordedAt is set here); nothing with
// history off.
void RecordBidChange(AppContext& ctx, BidChange change);
// A new batch number for the changes of one batch or undo: never 0, larger than every one
// recorded and every one handed out before (with history off, numbers of this session).
std::int64_t NextBidBatch(AppContext& ctx);
// The changes of the latest recorded batch, in the order recorded; empty when there is none,
// with history off, or after a fault (told once).
std::vector<BidChange> LatestBidBatch(AppContext& ctx);

// The leading number of a figure as the lists show it ("1234|+56" → 1234, "2.5%" → 2.5); none for
// an empty cell, the not-ranked mark or the no-ratio mark.
std::optional<double> FigureValue(const Text& text);

// What the trend window shows for these rows of the keyword (the notice when there are none).
// On the ranking trend the keyword's bid changes join the rows in time: each is a point of the
// bid line at its new bid, marked as a change, and a row of the table.
TrendView TrendViewOf(HistoryList list, const Text& keyword, const std::vector<HistoryRow>& rows,
                      const std::vector<BidChange>& bidChanges = {});

// Opens the trend window of the keyword; one line instead when history is off.
void ShowKeywordTrend(AppContext& ctx, HistoryList list, const Text& keyword);

} // namespace dalmiro
