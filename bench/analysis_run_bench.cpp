// "开始查询" as the merchant starts it, on the Qt windows (offscreen, the ranking window showing
// its list) against the substitute services on loopback, over an ad group of 200 keywords: the
// interface thread's CPU time per keyword beyond the two requests and the pause.
//
// The pauses go through a clock that lets events run once and returns at once, so the run takes
// no 2.5 s per keyword. The run's CPU time is taken from the menu item to the moment the
// completion message shows; the same requests, sent by the same client calls (reply reading
// included) in a bare loop, are what the requests cost; the difference over the keywords is the
// run's own work per keyword (rank, figures, grade, row writes, colours, events, painting).
// Each figure is the median of the rounds (5 unless given).
//
//   QT_QPA_PLATFORM=offscreen build/bench/analysis_run_bench [rounds]
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "client/market_analysis.h"
#include "client/ranking_lookup.h"
#include "gui/qt_ui.h"
#include "history/history_store.h"
#include "net/cookie_store.h"
#include "offscreen_ui.h"
#include "run_bench_support.h"
#include "sim/sim_server.h"
#include "util/clock.h"
#include "util/event_pump.h"
#include "wiring/bindings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace dalmiro;
using namespace dalmiro::bench;
namespace mw = main_window;
namespace rw = ranking_window;

constexpr int kKeywords = 200;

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
    bench::UseOffscreenPlatform();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QApplication app(argc, argv);

    sim::SimServer server;
    if (!StartSignedIn(server))
        return 1;
    server.Data().SetCampaigns(sim::GeneratedCampaigns(1, 1, kKeywords));
    const auto clock = std::make_shared<NoPauseClock>();
    SetClock(clock);
    ProgramState state;
    SetReportDates(state, *clock);
    // With DALMIRO_HISTORY_FILE set, every row is recorded into that keyword history as well.
    if (const char* history = std::getenv("DALMIRO_HISTORY_FILE"))
        state.history.UseFile(history, OpenHistoryStore);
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
    const auto widget = [&ui](ControlId control) { return ui.ControlWidget(control); };
    qobject_cast<QTabWidget*>(widget(mw::kTabs))->setCurrentIndex(mw::kCampaignTab); // the token
    qobject_cast<QAbstractButton*>(widget(mw::kGetCampaignsButton))->click();
    qobject_cast<QComboBox*>(widget(mw::kCampaignCombo))->setCurrentIndex(0);
    qobject_cast<QAbstractButton*>(widget(mw::kGetItemsButton))->click();
    qobject_cast<QComboBox*>(widget(mw::kItemCombo))->setCurrentIndex(0);
    qobject_cast<QAbstractButton*>(widget(mw::kGetKeywordsButton))->click();
    const std::vector<Text> keywords =
        ui.ListColumnTexts(rw::kRankList, rw::rank_columns::kKeyword);
    if (keywords.size() != static_cast<std::size_t>(kKeywords)) {
        std::fprintf(stderr, "the ranking window holds %zu keywords, not %d\n", keywords.size(),
                     kKeywords);
        return 1;
    }
    QAction* startQuery = ui.MenuAction(rw::kStartQueryMenu);
    MessageWatcher watcher;
    app.installEventFilter(&watcher);

    std::vector<double> runCpu, requestCpu, perKeyword;
    for (int round = 0; round < rounds; ++round) {
        watcher.Reset();
        clock->pauses = 0;
        const double start = ThreadCpuSeconds();
        startQuery->trigger();
        if (!watcher.shownAt) {
            std::fputs("the run ended without its message\n", stderr);
            return 1;
        }
        const double run = watcher.cpuAtShow - start;

        const double replay = ThreadCpuSeconds();
        for (const Text& keyword : keywords) {
            (void)FetchRankingLookup(ctx.hosts, keyword);
            (void)FetchMarketAnalysis(ctx.hosts, {keyword, state.platform.loginToken,
                                                  state.report.start, state.report.end});
        }
        const double requests = ThreadCpuSeconds() - replay;

        runCpu.push_back(run);
        requestCpu.push_back(requests);
        perKeyword.push_back((run - requests) / kKeywords);
    }
    std::printf("keyword history: %s\n",
                state.history.File().empty() ? "off" : state.history.File().c_str());
    std::printf("analysis run over %d keywords, %d pauses, message \"%s\"\n", kKeywords,
                clock->pauses, watcher.text.toStdString().c_str());
    std::printf("run, interface thread CPU     %8.3f s   (median of %d)\n", Median(runCpu), rounds);
    std::printf("the requests alone            %8.3f s\n", Median(requestCpu));
    std::printf("per keyword beyond requests   %8.3f ms  (target: under 1 ms)\n",
                1000 * Median(perKeyword));
    SetClock(nullptr);
    return 0;
}
