// "获取数据" over 10,000 keywords as the merchant starts it, on the Qt windows (offscreen, the
// mining tab showing its list) against the substitute services on loopback, with the delay box at
// 0:
//   - keywords per second: the rows over the run's wall time, from choosing the menu item to the
//     run's return;
//   - beside it, the rate of the same two requests per keyword (the market analysis POST with
//     its body, the search page GET, to the same addresses) sent back to back by a plain loop
//     through the HTTP layer, the addresses and bodies made beforehand: what the requests alone
//     allow. The target is a run at 0.8 of that rate or better;
//   - the interface thread's CPU time a keyword in both, which other processes on a busy machine
//     disturb far less than the wall times;
//   - what recording every row into the keyword history adds to the run's CPU time: each round
//     runs once with history off and once with it on (a file in the temporary folder, kept open
//     as the program keeps it), and the process CPU time of the two is compared. The substitute
//     services run in a child process, so that time is the program's own.
// Each figure is the median of the rounds (3 unless given); the keywords are given as the second
// argument (10000 unless given).
//
//   QT_QPA_PLATFORM=offscreen build/bench/metrics_run_bench [rounds] [keywords]
#include "app/main_window_controls.h"
#include "client/service_urls.h"
#include "forked_sim.h"
#include "gui/qt_ui.h"
#include "net/cookie_store.h"
#include "net/http.h"
#include "offscreen_ui.h"
#include "run_bench_support.h"
#include "sim/sim_server.h"
#include "timed_history.h"
#include "util/url_encode.h"
#include "wiring/bindings.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace dalmiro;
namespace mw = main_window;
namespace columns = mw::mining_columns;
using SteadyClock = std::chrono::steady_clock;
using bench::IdleProcess;
using bench::Median;
using bench::Seconds;
using bench::ThreadCpuSeconds;

// The two requests of one keyword, made ready to send.
struct KeywordRequests {
    std::string marketUrl;
    Bytes marketBody;
    std::string searchUrl;
};

KeywordRequests RequestsOf(const AppContext& ctx, const Text& keyword) {
    const std::string list = "%5B%22" + UrlEncode(keyword) + "%22%5D";
    return {MarketAnalysisUrl(ctx.hosts, list, ctx.state.report.start, ctx.state.report.end),
            "_referer=/tools/insight/queryresult?kws=" + list +
                "&isAjaxRequest=true&sla=json&token=" + ctx.state.platform.loginToken,
            SearchPageUrl(ctx.hosts, PercentEncodeGbk(keyword))};
}

// Sends them back to back; returns how many replies came with a body.
std::size_t SendBackToBack(const std::vector<KeywordRequests>& requests) {
    std::size_t answered = 0;
    for (const KeywordRequests& request : requests) {
        HttpRequestOptions options;
        options.body = request.marketBody;
        answered += !HttpRequest(request.marketUrl, HttpMethod::Post, options).empty();
        answered += !HttpGetFull(request.searchUrl).body.empty();
    }
    return answered;
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread: the services' process is a copy of this one.
    bench::ForkedSim server([](sim::SimServer&) {});
    if (!bench::StartSignedIn(server.BaseUrl()))
        return 1;
    bench::UseOffscreenPlatform();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int keywordCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10'000;
    QApplication app(argc, argv);

    ProgramState state;
    state.report = {"2024-5-13", "2024-5-19"};
    QtUi ui;
    IdleProcess process;
    AppContext ctx{ui, state, process, HostsAt(server.BaseUrl())};
    ui.SetEventSink(
        [&ctx](WindowId window, std::string_view source, EventKind kind, const EventArgs& args) {
            DispatchEvent(ctx, window, source, kind, args);
        });
    if (!bench::OpenOnMiningTab(ui) || state.platform.loginToken.empty()) {
        std::fputs("the mining tab did not open signed in\n", stderr);
        return 1;
    }

    std::vector<std::vector<Text>> rows;
    std::vector<KeywordRequests> requests;
    for (int i = 1; i <= keywordCount; ++i) {
        const Text keyword = Gbk("连衣裙") + std::to_string(i);
        rows.push_back({std::to_string(i), keyword});
        requests.push_back(RequestsOf(ctx, keyword));
    }
    ui.ListAppendRows(mw::kMiningList, rows);
    ui.SetText(mw::kDelayBox, "0");
    QAction* fetch = ui.MenuAction(mw::kFetchDataMenu);
    if (fetch == nullptr) {
        std::fputs("the menu item 获取数据 is missing\n", stderr);
        return 1;
    }

    bench::BenchHistory history(state.history, "dalmiro-metrics-bench");
    struct RunCpu {
        double wall = 0;
        double thread = 0;
        double process = 0;
    };
    // One run with history on or off; nullopt when it left a row unfilled.
    const auto runOnce = [&](bool on) -> std::optional<RunCpu> {
        history.Use(on);
        const auto start = SteadyClock::now();
        const double startCpu = ThreadCpuSeconds();
        const double startProcess = bench::ProcessCpuSeconds();
        fetch->trigger(); // the run goes inside, letting events run
        RunCpu cpu{Seconds(SteadyClock::now() - start), ThreadCpuSeconds() - startCpu,
                   bench::ProcessCpuSeconds() - startProcess};
        const Text last = ui.ListCellText(mw::kMiningList, keywordCount - 1, columns::kItemCount);
        if (ui.ProgressPosition(mw::kFetchProgress) != keywordCount || last.empty())
            return std::nullopt;
        return cpu;
    };

    std::vector<double> runRates, loopRates, ratios, runCpuPerKeyword, loopCpuPerKeyword, added;
    // Sums over the rounds, which count every copy of the write-ahead log into the file (see
    // analysis_run_bench).
    double sumOff = 0, sumOn = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto [off, on] = bench::RunPairInTurn(round, runOnce);
        if (!off || !on) {
            std::fputs("the run did not fill every row\n", stderr);
            return 1;
        }
        const auto loopStart = SteadyClock::now();
        const double loopStartCpu = ThreadCpuSeconds();
        const std::size_t answered = SendBackToBack(requests);
        const double loop = Seconds(SteadyClock::now() - loopStart);
        const double loopCpu = ThreadCpuSeconds() - loopStartCpu;
        if (answered != 2 * requests.size()) {
            std::fputs("a request of the plain loop went unanswered\n", stderr);
            return 1;
        }
        runRates.push_back(keywordCount / off->wall);
        loopRates.push_back(keywordCount / loop);
        ratios.push_back(loop / off->wall);
        runCpuPerKeyword.push_back(1e6 * off->thread / keywordCount);
        loopCpuPerKeyword.push_back(1e6 * loopCpu / keywordCount);
        added.push_back((on->process - off->process) / off->process);
        sumOff += off->process;
        sumOn += on->process;
    }
    sumOn += history.Close(); // the store's closing, which copies its log into the file
    const double fileBytes = history.FileBytes();
    std::printf("获取数据 over %d keywords, delay 0, median of %d rounds\n", keywordCount, rounds);
    std::printf("the run                     %8.0f keywords/s\n", Median(runRates));
    std::printf("the two requests, a loop    %8.0f keywords/s\n", Median(loopRates));
    std::printf("run / loop                  %8.2f   (target: 0.80 or more)\n", Median(ratios));
    // Where the difference comes from on a busy machine: the interface thread's own work, or
    // waiting for its share of the processor.
    std::printf("interface thread CPU        %8.0f us a keyword in the run, %.0f in the loop\n",
                Median(runCpuPerKeyword), Median(loopCpuPerKeyword));
    std::printf("recording the history adds  %+8.1f %% to the run's process CPU\n",
                100 * Median(added));
    std::printf("  over all rounds' sums     %+8.1f %%  (with the store's closing)\n",
                100 * (sumOn - sumOff) / sumOff);
    std::printf("history file                %8.2f MB after %d recorded runs\n", fileBytes / 1e6,
                rounds);
    return 0;
}
