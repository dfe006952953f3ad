// A level-two "自动淘词" run as the merchant starts it, on the Qt windows (offscreen, the mining
// tab showing its list) against the substitute services on loopback, seed "连衣裙":
//   - rows per second: the result rows over the run's wall time, from the click to the moment the
//     completion message shows;
//   - the share of that time spent outside the requests. The same requests, sent by the same client
//     calls (reply reading included) in a bare loop without lists, are what the requests cost; the
//     rest is the run's own work (lists, de-duplication, events, painting). It is taken twice: from
//     the wall times (run minus requests alone), and from the interface thread's CPU time (run
//     minus requests alone, over the run's wall time), which other processes on a busy machine
//     disturb far less.
// Each figure is the median of the rounds (9 unless given).
//
//   QT_QPA_PLATFORM=offscreen build/bench/mining_run_bench [rounds]
#include "app/main_window_controls.h"
#include "client/related_words.h"
#include "client/suggestions.h"
#include "gui/qt_ui.h"
#include "net/cookie_store.h"
#include "run_bench_support.h"
#include "sim/sim_server.h"
#include "wiring/bindings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

using namespace dalmiro;
using namespace dalmiro::bench;
namespace mw = main_window;
using SteadyClock = std::chrono::steady_clock;

// The run's requests, by the same calls in the same order; returns how many were sent.
std::size_t SendTheRunsRequests(const AppContext& ctx, const Text& seed) {
    const auto related =
        FetchRelatedWords(ctx.hosts, {seed, ctx.state.platform.loginToken, ctx.state.report.end});
    std::size_t sent = 1;
    std::vector<Text> levelTwo;
    std::unordered_set<Text> seen;
    for (const Text& word : related.Ok() ? related.Value() : std::vector<Text>()) {
        const auto completions = FetchSuggestions(ctx.hosts, word);
        ++sent;
        for (const Text& completion : completions.Ok() ? completions.Value() : std::vector<Text>())
            if (seen.insert(completion).second)
                levelTwo.push_back(completion);
    }
    for (const Text& word : levelTwo) {
        (void)FetchSuggestions(ctx.hosts, word);
        ++sent;
    }
    return sent;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QApplication app(argc, argv);

    sim::SimServer server;
    if (!StartSignedIn(server))
        return 1;
    ProgramState state;
    QtUi ui;
    IdleProcess process;
    AppContext ctx{ui, state, process, HostsAt(server.BaseUrl())};
    // The window opens before events reach the handlers: no start-up, no browser page.
    ui.OpenWindow(WindowId::Main);
    ui.SetEventSink(
        [&ctx](WindowId window, std::string_view source, EventKind kind, const EventArgs& args) {
            DispatchEvent(ctx, window, source, kind, args);
        });
    const auto widget = [&ui](ControlId control) { return ui.ControlWidget(control); };
    qobject_cast<QTabWidget*>(widget(mw::kTabs))->setCurrentIndex(mw::kMiningTab); // the token
    const QString seed = QStringLiteral("连衣裙");
    qobject_cast<QLineEdit*>(widget(mw::kSeedBox))->setText(seed);
    qobject_cast<QRadioButton*>(widget(mw::kLongTailModeRadio))->click();
    qobject_cast<QComboBox*>(widget(mw::kDepthCombo))->setCurrentIndex(1);
    MessageWatcher watcher;
    app.installEventFilter(&watcher);

    std::vector<double> runSeconds, requestSeconds, rowsPerSecond, outsideShare, outsideCpuShare;
    int rows = 0;
    std::size_t requests = 0;
    for (int round = 0; round < rounds; ++round) {
        watcher.Reset();
        const double runCpu = ThreadCpuSeconds();
        const auto start = SteadyClock::now();
        qobject_cast<QAbstractButton*>(widget(mw::kAutoMineButton))->click();
        if (!watcher.shownAt) {
            std::fputs("the run ended without its message\n", stderr);
            return 1;
        }
        const double run = Seconds(*watcher.shownAt - start);
        const double runCpuUsed = watcher.cpuAtShow - runCpu;
        rows = ui.ListRowCount(mw::kMiningList);

        const double callsCpu = ThreadCpuSeconds();
        const auto replay = SteadyClock::now();
        requests = SendTheRunsRequests(ctx, Gbk(seed.toStdString()));
        const double calls = Seconds(SteadyClock::now() - replay);
        const double callsCpuUsed = ThreadCpuSeconds() - callsCpu;

        runSeconds.push_back(run);
        requestSeconds.push_back(calls);
        rowsPerSecond.push_back(rows / run);
        outsideShare.push_back((run - calls) / run);
        outsideCpuShare.push_back((runCpuUsed - callsCpuUsed) / run);
    }
    std::printf("level-two run, seed 连衣裙: %d result rows, %zu requests, message \"%s\"\n", rows,
                requests, watcher.text.toStdString().c_str());
    std::printf("run wall time        %8.3f s   (median of %d)\n", Median(runSeconds), rounds);
    std::printf("the requests alone   %8.3f s\n", Median(requestSeconds));
    std::printf("rows per second      %8.0f\n", Median(rowsPerSecond));
    std::printf("outside the requests %8.1f %%   by wall time   (target: under 10 %%)\n",
                100 * Median(outsideShare));
    std::printf("outside the requests %8.1f %%   by the interface thread's CPU time\n",
                100 * Median(outsideCpuShare));
    return 0;
}
