/*
 * Runs the scheduled watch over the ranking list's keywords. StartRankWatch checks the
 * preconditions and asks for settings, then stays inside Watch until the watch run is stopped.
 * Each pass of Watch reads the listed keywords again and starts its own Analysis run through
 * RunAnalysisPass. It then compares the answered places with those Places remembers, and sends the
 * alert lines to the tray and the alert list. Places lives for one watch only and is seeded from
 * the history for keywords it has not seen. Between passes, WaitForNextRun pauses in steps and
 * checks for a stop after each one, and the status line is rewritten at every stage.
 */
#include "ranking_window/rank_watch.h"

#include "app/keyword_history.h"
#include "app/notice_texts.h"
#include "app/notices.h"
#include "app/ranking_window_controls.h"
#include "app/run_start.h"
#include "client/sign_in_check.h"
#include "ranking_window/keyword_analysis.h"
#include "ranking_window/ranked_rows.h"
#include "ranking_window/watch_alerts.h"
#include "ranking_window/watch_texts.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>

namespace dalmiro {

using ranking_window::kRankList;
using ranking_window::kWatchAlerts;
using ranking_window::kWatchStatus;
namespace alert_columns = ranking_window::alert_columns;

namespace {

// Seconds since an arbitrary fixed point, for the difference of two local times.
std::int64_t SecondsOf(const LocalDateTime& time) {
    using namespace std::chrono;
    // Days since the epoch times 86400, plus the clock time. For example, one day past the epoch
    // at 00:01:00 gives 86400 + 60 = 86460. The local time is counted as if it had no zone; only
    // differences and AtSeconds use the result.
    const sys_days day{year{time.date.year} / month{static_cast<unsigned>(time.date.month)} /
                       static_cast<unsigned>(time.date.day)};
    return day.time_since_epoch().count() * std::int64_t{86'400} + time.hour * 3'600 +
           time.minute * 60 + time.second;
}

LocalDateTime AtSeconds(std::int64_t seconds) {
    using namespace std::chrono;
    // Rounds the day down for negative seconds: -1 gives (-1 - 86399) / 86400 = -1, so inDay is
    // 86399, which is 23:59:59 of the day before.
    const std::int64_t days = seconds >= 0 ? seconds / 86'400 : (seconds - 86'399) / 86'400;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    const std::int64_t inDay = seconds - days * 86'400;
    // Splits the seconds of the day. For example, 86460 gives day 1 and inDay 60, which is
    // 00:01:00.
    return LocalDateTime{{static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                          static_cast<int>(unsigned(date.day()))},
                         static_cast<int>(inDay / 3'600),
                         static_cast<int>(inDay / 60 % 60),
                         static_cast<int>(inDay % 60)};
}

// Parts of the history's time text "2024-12-13 14:30:00": "14:30", and "12-13 14:30" for when an
// alert was told.
std::string ClockText(const LocalDateTime& time) {
    // Characters 11 to 15 of the history text: the hour and minute.
    return HistoryTimeText(time).substr(11, 5);
}
std::string AlertTimeText(const LocalDateTime& time) {
    // Characters 5 to 15: the month, day, hour and minute.
    return HistoryTimeText(time).substr(5, 11);
}

void SetStatus(AppContext& ctx, const std::string& utf8) {
    // The label belongs to the window, so status writes are skipped while it is closed.
    if (ctx.ui.IsWindowOpen(WindowId::Analysis))
        ctx.ui.SetText(kWatchStatus, Gbk(utf8));
}

std::string RunningStatus(int run, int minutes) {
    std::string line(watch_texts::kStatusHead);
    line += watch_texts::kRunningHead;
    line += std::to_string(run);
    line += watch_texts::kRunningMiddle;
    line += std::to_string(minutes);
    line += watch_texts::kRunningTail;
    return line;
}

std::string WaitingStatus(int runs, const LocalDateTime& next, std::string_view trouble) {
    std::string line(watch_texts::kStatusHead);
    line += watch_texts::kWaitingHead;
    line += std::to_string(runs);
    line += watch_texts::kWaitingMiddle;
    line += ClockText(next);
    if (!trouble.empty()) {
        line += watch_texts::kTroubleHead;
        line += trouble;
    }
    return line;
}

// A reason, when given, replaces the count of runs.
std::string StoppedStatus(int runs, std::string_view why) {
    std::string line(watch_texts::kStoppedHead);
    if (!why.empty())
        return line += why;
    line += watch_texts::kStoppedCountHead;
    line += std::to_string(runs);
    line += watch_texts::kStoppedCountTail;
    return line;
}

// Puts the lines at the top of the alert list, each with the time, and keeps the list short.
void AddAlertRows(AppContext& ctx, const std::vector<Text>& lines, const LocalDateTime& now) {
    if (lines.empty() || !ctx.ui.IsWindowOpen(WindowId::Analysis))
        return;
    std::vector<std::vector<Text>> rows;
    const Text time = AlertTimeText(now);
    for (const Text& line : lines) {
        std::vector<Text> row(alert_columns::kCount);
        row[alert_columns::kTime] = time;
        row[alert_columns::kLine] = line;
        rows.push_back(std::move(row));
    }
    // Older rows follow the new ones until the limit is reached. For example, 3 new lines and 199
    // old rows keep 197 old ones, dropping the 2 oldest.
    std::vector<std::vector<Text>> older = ctx.ui.ListRows(kWatchAlerts);
    for (auto& row : older) {
        if (rows.size() >= kMostWatchAlertRows)
            break;
        rows.push_back(std::move(row));
    }
    // Cuts the new lines themselves when there are more of them than the limit.
    rows.resize(std::min(rows.size(), kMostWatchAlertRows));
    ctx.ui.ListReplaceRows(kWatchAlerts, std::move(rows));
}

// The watch's memory of where its keywords were: the place each last answered with.
class Places {
  public:
    // Reads the last recorded place of every keyword it has not seen, before the run records.
    void ReadMissing(AppContext& ctx, const std::vector<Text>& keywords,
                     std::optional<HistoryFault>& fault) {
        std::vector<Text> missing;
        for (const Text& keyword : keywords)
            if (!places_.contains(keyword))
                missing.push_back(keyword);
        for (WatchPlace& place : LastRecordedPlaces(ctx, missing, &fault)) {
            // The key is copied first because place is moved in the same call, and the order in
            // which the arguments are evaluated is unspecified.
            Text keyword = place.keyword;
            places_.insert_or_assign(std::move(keyword), std::move(place));
        }
    }
    std::vector<WatchPlace> Previous() const {
        std::vector<WatchPlace> places;
        places.reserve(places_.size());
        for (const auto& [keyword, place] : places_)
            places.push_back(place);
        return places;
    }
    // A keyword whose look-up gave no answer keeps the place it had.
    void Take(const std::vector<WatchPlace>& now) {
        // Only answered places overwrite, so after a failed look-up the next pass still compares
        // against the last real place.
        for (const WatchPlace& place : now)
            if (place.answered)
                places_.insert_or_assign(place.keyword, place);
    }
    // Forgets keywords no longer listed, so that a long watch over changing lists stays small.
    void KeepOnly(const std::vector<Text>& keywords) {
        // Each entry is found by a linear search of the list, so the cost is the map size times
        // the list length.
        std::erase_if(places_, [&keywords](const auto& entry) {
            return std::ranges::find(keywords, entry.first) == keywords.end();
        });
    }

  private:
    std::unordered_map<Text, WatchPlace> places_;
};

// Waits until the next run is due, letting the merchant's commands run meanwhile; false when the
// watch was ended first.
bool WaitForNextRun(const RunHandle& watch, std::int64_t microseconds) {
    // For example, 150 s waits 60, 60 and then 30 seconds, checking for a stop after each. With
    // nothing left to wait, it only checks for a stop.
    while (microseconds > 0) {
        const auto step = static_cast<std::int32_t>(
            std::min<std::int64_t>(microseconds, kWatchWaitStepMicroseconds));
        watch.Pause(step);
        if (watch.StopAsked())
            return false;
        microseconds -= step;
    }
    return !watch.StopAsked();
}

void Watch(AppContext& ctx, const RunHandle& watch, const WatchSettings& settings) {
    Places places;
    int runs = 0;
    bool historyFaultTold = false;
    std::string stoppedWhy;
    while (!watch.StopAsked()) {
        // Read anew on each pass, so rows imported or removed between passes are watched from the
        // next pass on.
        const std::vector<Text> keywords =
            ctx.ui.ListColumnTexts(kRankList, ranking_window::rank_columns::kKeyword);
        if (keywords.empty()) {
            stoppedWhy = watch_texts::kNoKeywordsLeft;
            break;
        }
        // Taken before the pass, so the next pass is due one interval after this start rather than
        // after its end.
        const LocalDateTime started = CurrentClock().Now();
        // Counted before the checks below, so a pass with no item chosen, or one refused as busy,
        // still counts.
        ++runs;
        SetStatus(ctx, RunningStatus(runs, settings.intervalMinutes));
        std::string trouble;
        std::optional<HistoryFault> historyFault;
        // Pruning before the read keeps both the history look-up and the map limited to the
        // keywords listed now.
        places.KeepOnly(keywords);
        places.ReadMissing(ctx, keywords, historyFault);
        if (ChosenItemId(ctx).empty()) {
            trouble = notice_texts::kPickItem;
        } else if (RunHandle run = ctx.state.runs.Start(RunKind::Analysis); !run) {
            // The busy line comes in GBK and is converted to UTF-8, because the status is built in
            // UTF-8 and converted once in SetStatus.
            trouble = GbkToUtf8(BusyLine(run.RefusedBy()));
        } else {
            const AnalysisPass pass = RunAnalysisPass(ctx, run, PassKind::Scheduled, &watch);
            run.End();
            // A stop during the pass leaves without alerts and without taking the pass's places;
            // the stopped status is written after the loop.
            if (watch.StopAsked())
                break;
            if (pass.end == AnalysisPass::End::NotSignedIn) {
                stoppedWhy = notice_texts::kSignIn;
                ctx.ui.NotifyTray(Gbk(watch_texts::kStoppedTitle), {Gbk(notice_texts::kSignIn)});
                break;
            }
            // Compared before Take, so the previous places are those from before this pass.
            const std::vector<Text> alerts =
                WatchAlertLines(settings.rule, places.Previous(), pass.places);
            places.Take(pass.places);
            if (!alerts.empty()) {
                ctx.ui.NotifyTray(Gbk(watch_texts::kAlertTitle), alerts);
                AddAlertRows(ctx, alerts, CurrentClock().Now());
            }
            if (pass.failure)
                trouble = BackOfficeFailureText(*pass.failure);
            // A fault from the pass replaces one from reading the places.
            if (pass.historyFault)
                historyFault = pass.historyFault;
        }
        // Only the first history fault of the watch goes into the status.
        if (historyFault && !historyFaultTold) {
            // History is off from here on: said once.
            historyFaultTold = true;
            trouble += trouble.empty() ? "" : " ";
            trouble += HistoryFaultText(*historyFault);
        }
        const std::int64_t interval = std::int64_t{settings.intervalMinutes} * 60;
        const std::int64_t next = SecondsOf(started) + interval;
        SetStatus(ctx, WaitingStatus(runs, AtSeconds(next), trouble));
        const std::int64_t left =
            std::clamp<std::int64_t>(next - SecondsOf(CurrentClock().Now()), 0, interval);
        if (!WaitForNextRun(watch, left * 1'000'000))
            break;
    }
    // A loop that ended with no reason and an empty list was ended by the clear, which stops the
    // watch run.
    if (stoppedWhy.empty() && ctx.ui.ListRowCount(kRankList) == 0)
        stoppedWhy = watch_texts::kNoKeywordsLeft; // "清空数据" ended it
    SetStatus(ctx, StoppedStatus(runs, stoppedWhy));
}

} // namespace

void StartRankWatch(AppContext& ctx) {
    if (const std::vector<GoingRun> going = ctx.state.runs.Going(); !going.empty()) {
        // A watch started inside another run's wait would hold that run until the watch ends.
        TellBusy(ctx, going.front());
        return;
    }
    // The session is checked before anything is asked, so a failing token check refuses at once.
    if (const auto failure = CheckToken(ctx.state.platform.loginToken)) {
        TellBackOfficeFailure(ctx, *failure);
        return;
    }
    if (ChosenItemId(ctx).empty()) {
        TellUser(ctx, notice_texts::kPickItem);
        return;
    }
    if (ctx.ui.ListRowCount(kRankList) == 0) {
        TellUser(ctx, watch_texts::kNoKeywords);
        return;
    }
    std::optional<WatchSettings> settings =
        ctx.ui.AskWatch(WindowId::Analysis, ctx.state.analysis.watchSettings);
    if (!settings)
        return;
    // The clamped interval is the one that is stored and used.
    settings->intervalMinutes =
        std::clamp(settings->intervalMinutes, kLeastWatchMinutes, kMostWatchMinutes);
    ctx.state.analysis.watchSettings = *settings;
    // A refused start returns without calling Watch; otherwise this call does not return until the
    // watch ends.
    RunHandle watch = StartRun(ctx, RunKind::Watch);
    if (!watch)
        return;
    Watch(ctx, watch, *settings);
}

void StopRankWatch(AppContext& ctx) {
    // Stop reports false when no watch is on.
    if (!ctx.state.runs.Stop(RunKind::Watch)) {
        TellUser(ctx, watch_texts::kNoWatch);
        return;
    }
    // Says the watch is stopping; Watch writes the stopped line once its loop leaves.
    SetStatus(ctx, std::string(watch_texts::kStopping));
}

} // namespace dalmiro
