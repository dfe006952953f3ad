#pragma once
// Program-wide state, grouped by the part of the program that owns it. One object, created at
// start-up and handed to every handler through AppContext; nothing is kept between runs.
#include "app/batch_bid_rule.h"
#include "app/history_log.h"
#include "app/mining_state.h"
#include "app/runs.h"
#include "app/watch_rule.h"
#include "util/clock.h"
#include "util/text.h"

#include <string>
#include <vector>

namespace dalmiro {

// 1-based tables: entry N belongs to combo-box item N-1. They grow as needed; an entry never
// written reads as empty (0 for numbers).
template <typename T> class OneBasedTable {
  public:
    const T& At(int n) const {
        static const T empty{};
        return n >= 1 && n <= static_cast<int>(entries_.size()) ? entries_[n - 1] : empty;
    }
    void Set(int n, T value) {
        if (n < 1)
            return;
        if (n > static_cast<int>(entries_.size()))
            entries_.resize(n);
        entries_[n - 1] = std::move(value);
    }
    int Size() const { return static_cast<int>(entries_.size()); }

  private:
    std::vector<T> entries_;
};

// The back-office session and the ids behind the two combo boxes of the second tab.
struct PlatformState {
    OneBasedTable<long long> campaignIds;
    OneBasedTable<Text> adGroupIds;
    OneBasedTable<Text> promotedItemIds;
    OneBasedTable<Text> promotedItemImagePaths;
    Text loginToken;
};

// The date range sent with every market-data query ("2013-2-22" … "2013-2-28").
struct ReportDates {
    Text start;
    Text end;
};

// The ranking window's state.
struct AnalysisState {
    // The keyword file "导入关键词" read last (local file-system encoding); its dialog proposes it.
    std::string importFile;
    // The rule "批量出价" confirmed last; its dialog opens on it.
    BidRule batchBidRule;
    // The settings "定时查询" confirmed last; its dialog opens on them.
    WatchSettings watchSettings;
};

struct ProgramState {
    PlatformState platform;
    MiningState mining;
    ReportDates report;
    AnalysisState analysis;
    // The runs going (app/runs.h), and how each was asked to end.
    Runs runs;
    // The keyword history; off until main.cpp (or a test) names its file.
    HistoryLog history;
};

// "停止查询" and "停止获取数据  ": each keyword loop going ends once its keyword in hand is done
// (app/runs.h); a loop started later is not reached.
inline void RequestStop(ProgramState& state) {
    state.runs.FinishKeywordLoops();
}

// Sets the report range from the clock's date: the end is the day before, the start seven days
// before, each written "year-month-day" without leading zeros ("2013-2-28"). Set once at start-up
// and not refreshed, so a program left running past midnight keeps the range of its start day.
void SetReportDates(ProgramState& state, Clock& clock = CurrentClock());
// The date `days` calendar days before `date`, across month and year ends.
LocalDate DaysBefore(const LocalDate& date, int days);
// "2013-2-28".
Text FormatReportDate(const LocalDate& date);

} // namespace dalmiro
