// "开始查询" as the merchant starts it, on the Qt windows (offscreen, the ranking window showing
// its list) against the substitute services on loopback, over an ad group of 200 keywords: the
// interface thread's CPU time per keyword beyond the two requests and the pause, and what
// recording every row into the keyword history adds to the run's CPU time.
//
// The substitute services run in a child process, so the process CPU time is the program's own
// (its interface thread and the request workers). The pauses go through a clock that lets events
// run once and returns at once, so the run takes no 2.5 s per keyword (a pause costs no CPU
// anyway). The run's CPU time is taken from the menu item to the moment the completion message
// shows; the same requests, sent by the same client calls (reply reading included) in a bare
// loop, are what the requests cost; the difference over the keywords is the run's own work per
// keyword (rank, figures, grade, row writes, colours, events, painting).
//
// Rounds alternate between history off and history on (a fresh file in the temporary folder,
// made by an unmeasured first round), so both see the same machine; each figure is the median of
// the rounds (9 unless given).
//
// With "real" as the third argument the pauses are the program's own 2.5 s waits, during which
// the window goes on processing its events, as when the merchant runs it: the run's CPU time
// then includes what the program spends while it waits between keywords. Give few keywords
// then (each takes 2.5 s).
//
//   QT_QPA_PLATFORM=offscreen build/bench/analysis_run_bench [rounds] [keywords] [real]
#include "app/ranking_window_controls.h"
#include "client/market_analysis.h"
#include "client/ranking_lookup.h"
#include "forked_sim.h"
#include "gui/qt_ui.h"
#include "net/cookie_store.h"
#include "offscreen_ui.h"
#include "run_bench_support.h"
#include "sim/sim_server.h"
#include "timed_history.h"
#include "util/clock.h"
#include "util/event_pump.h"
#include "wiring/bindings.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dalmiro;
using namespace dalmiro::bench;
namespace rw = ranking_window;

// Pauses that let events run once and take no time; counted.
class NoPauseClock final : public Clock {
  public:
    int pauses = 0;
    LocalDate Today() override { return {2024, 5, 20}; }
    WaitEnd Wait(std::int32_t, const WakeCondition& wake) override {
        ++pauses;
        if (wake && wake())
            return WaitEnd::Woken;
        PumpEvents();
        return WaitEnd::TimeUp;
    }
};

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int keywordCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const bool realPauses = argc > 3 && std::string_view(argv[3]) == "real";
    // Before any thread: the services' process is a copy of this one.
    ForkedSim server([keywordCount](sim::SimServer& sim) {
        sim.Data().SetCampaigns(sim::GeneratedCampaigns(1, 1, keywordCount));
    });
    if (!bench::StartSignedIn(server.BaseUrl()))
        return 1;
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);

    const auto clock = std::make_shared<NoPauseClock>();
    if (!realPauses)
        SetClock(clock);
    ProgramState state;
    SetReportDates(state, *clock);
    QtUi ui;
    IdleProcess process;
    AppContext ctx{ui, state, process, HostsAt(server.BaseUrl())};
    if (!bench::OpenOnMiningTab(ui)) {
        std::fputs("the main window has no tabs\n", stderr);
        return 1;
    }
    ui.SetEventSink(
        [&ctx](WindowId window, std::string_view source, EventKind kind, const EventArgs& args) {
            DispatchEvent(ctx, window, source, kind, args);
        });
    bench::OpenRankingWindowOfFirstItem(ui);
    const std::vector<Text> keywords =
        ui.ListColumnTexts(rw::kRankList, rw::rank_columns::kKeyword);
    if (keywords.size() != static_cast<std::size_t>(keywordCount)) {
        std::fprintf(stderr, "the ranking window holds %zu keywords, not %d\n", keywords.size(),
                     keywordCount);
        return 1;
    }
    QAction* startQuery = ui.MenuAction(rw::kStartQueryMenu);
    MessageWatcher watcher;
    app.installEventFilter(&watcher);

    struct RunCpu {
        double thread = 0;
        double process = 0;
        double recording = 0;
    };
    BenchHistory history(state.history, "dalmiro-analysis-bench");
    // One analysis run with history on or off; nullopt when it ended without its message.
    const auto runOnce = [&](bool on) -> std::optional<RunCpu> {
        history.Use(on);
        watcher.Reset();
        clock->pauses = 0;
        history.RecordSeconds() = 0;
        const double thread = ThreadCpuSeconds();
        const double all = ProcessCpuSeconds();
        startQuery->trigger();
        if (!watcher.shownAt)
            return std::nullopt;
        return RunCpu{watcher.cpuAtShow - thread, ProcessCpuSeconds() - all,
                      history.RecordSeconds()};
    };
    // The history file is made and its schema written outside the measured rounds.
    if (!runOnce(false) || !runOnce(true)) {
        std::fputs("the run ended without its message\n", stderr);
        return 1;
    }

    std::vector<double> runCpu, requestCpu, perKeyword, processOff, processOn, added, addedThread,
        inStore;
    // Sums over the measured rounds: SQLite copies its write-ahead log into the file every
    // thousand pages, so a single round's pair may or may not hold a copy, and only the sums count
    // every one. (The runs with history on also pay for reading the thread's clock around each
    // row's recording, about half a microsecond, which errs on the side of recording costing
    // more.)
    double sumOff = 0, sumOn = 0, sumStore = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto [off, on] = bench::RunPairInTurn(round, runOnce);
        if (!off || !on) {
            std::fputs("the run ended without its message\n", stderr);
            return 1;
        }

        const double replay = ThreadCpuSeconds();
        for (const Text& keyword : keywords) {
            (void)FetchRankingLookup(ctx.hosts, keyword);
            (void)FetchMarketAnalysis(ctx.hosts, {keyword, state.platform.loginToken,
                                                  state.report.start, state.report.end});
        }
        const double requests = ThreadCpuSeconds() - replay;

        runCpu.push_back(off->thread);
        requestCpu.push_back(requests);
        perKeyword.push_back((off->thread - requests) / keywordCount);
        processOff.push_back(off->process);
        processOn.push_back(on->process);
        added.push_back((on->process - off->process) / off->process);
        addedThread.push_back((on->thread - off->thread) / off->process);
        inStore.push_back(on->recording / on->process);
        sumOff += off->process;
        sumOn += on->process;
        sumStore += on->recording;
    }
    // Closing the store copies the rest of its write-ahead log into the file: recording's CPU
    // too, and the program's, though spent when it closes rather than in a run.
    const double closing = history.Close();
    sumOn += closing;
    sumStore += closing;
    const double medianOff = Median(processOff);
    const double medianOn = Median(processOn);
    std::printf("analysis run over %d keywords, %s, message \"%s\"\n", keywordCount,
                realPauses ? "real 2.5 s pauses"
                           : (std::to_string(clock->pauses) + " pauses taking no time").c_str(),
                watcher.text.toStdString().c_str());
    std::printf("run, interface thread CPU     %8.3f s   (median of %d)\n", Median(runCpu), rounds);
    std::printf("the requests alone            %8.3f s\n", Median(requestCpu));
    // With real pauses this also holds the events the window processes while it waits, which
    // the target for a keyword's own work does not count.
    std::printf("per keyword beyond requests   %8.3f ms%s\n", 1000 * Median(perKeyword),
                realPauses ? "  (the pauses' event processing included)"
                           : "  (target: under 1 ms)");
    std::printf("run, process CPU, history off %8.3f s   (%.3f ms a keyword)\n", medianOff,
                1000 * medianOff / keywordCount);
    std::printf("run, process CPU, history on  %8.3f s   (%.3f ms a keyword)\n", medianOn,
                1000 * medianOn / keywordCount);
    // Each round's pair ran back to back, so the median of the pairs' differences is steadier on
    // a busy machine than the difference of the two medians. The target holds for a run as the
    // merchant runs it, pauses included; without them the share says what a row costs beside a
    // keyword's own work, and has no target.
    std::printf("recording adds                %+8.1f %%  (median of the rounds' pairs%s)\n",
                100 * Median(added), realPauses ? "; target: under 1 %" : "");
    // Recording runs on the interface thread alone: its share measured on that thread's clock,
    // which the request workers' scheduling does not blur.
    std::printf("  on the interface thread      %+8.1f %%  (its extra CPU over the run's process "
                "CPU)\n",
                100 * Median(addedThread));
    std::printf("  in the history store alone  %8.1f %%  (%.1f us a row; of the run with history "
                "on)\n",
                100 * Median(inStore), 1e6 * Median(inStore) * medianOn / keywordCount);
    std::printf("over all %d rounds' sums, with the store's closing (%.1f ms):\n", rounds,
                1e3 * closing);
    std::printf("recording adds                %+8.1f %%\n", 100 * (sumOn - sumOff) / sumOff);
    std::printf("  in the history store alone  %8.1f %%  (%.1f us a row)\n", 100 * sumStore / sumOn,
                1e6 * sumStore / (rounds * keywordCount));
    SetClock(nullptr);
    return 0;
}
