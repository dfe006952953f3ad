// A watch ("定时查询") left running for days, as the merchant leaves it: the real Qt windows
// (offscreen) and the program's bindings against the substitute services on loopback, over an ad
// group of 200 keywords whose ranks fall a little at every look-up (so that alerts are told),
// every 30 minutes, with every row recorded into a keyword history file.
//
// The clock is virtual: a wait lets events run once and moves the clock on by its length at once,
// so 48 hours take seconds and the status line's times advance as they would. The services run in
// a child process, so the memory measured is the program's own. It prints the process's resident
// memory before the watch, after its first run and at the end of every simulated day, and the
// history file's size (with its write-ahead log) at the same points and per row recorded.
//
//   QT_QPA_PLATFORM=offscreen build/bench/watch_soak_bench [hours] [keywords] [drift]
#include "app/ranking_window_controls.h"
#include "bench_files.h"
#include "forked_sim.h"
#include "gui/qt_ui.h"
#include "gui/watch_dialog.h"
#include "history/history_store.h"
#include "offscreen_ui.h"
#include "run_bench_support.h"
#include "sim/sim_server.h"
#include "util/clock.h"
#include "util/event_pump.h"
#include "wiring/bindings.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

using namespace dalmiro;
using namespace dalmiro::bench;
namespace rw = ranking_window;

constexpr std::int64_t kDayMicroseconds = 24LL * 3600 * 1'000'000;

// A clock whose waits take no real time: each lets events run once and moves the time on.
class VirtualClock final : public Clock {
  public:
    std::int64_t elapsed = 0; // microseconds since 2024-05-20 08:00
    std::function<void()> afterWait;

    LocalDate Today() override { return Now().date; }
    LocalDateTime Now() override {
        const std::int64_t seconds = 8 * 3600 + elapsed / 1'000'000;
        const int day = static_cast<int>(seconds / 86'400);
        const std::int64_t inDay = seconds % 86'400;
        return {{2024, 5, 20 + day},
                static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60),
                static_cast<int>(inDay % 60)};
    }
    WaitEnd Wait(std::int32_t microseconds, const WakeCondition& wake) override {
        if (wake && wake())
            return WaitEnd::Woken;
        PumpEvents();
        if (wake && wake())
            return WaitEnd::Woken;
        elapsed += std::max(0, microseconds);
        if (afterWait)
            afterWait();
        return WaitEnd::TimeUp;
    }
};

long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const int hours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 48;
    const int keywordCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const int drift = argc > 3 ? std::max(0, std::atoi(argv[3])) : 3;
    // Before any thread: the services' process is a copy of this one.
    ForkedSim server([keywordCount, drift](sim::SimServer& sim) {
        sim.Data().SetCampaigns(sim::GeneratedCampaigns(1, 1, keywordCount));
        sim.Data().SetRankDrift(drift);
    });
    if (!StartSignedIn(server.BaseUrl()))
        return 1;
    UseOffscreenPlatform();
    QApplication app(argc, argv);

    const auto clock = std::make_shared<VirtualClock>();
    SetClock(clock);
    ProgramState state;
    SetReportDates(state, *clock);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dalmiro-watch-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "history.sqlite3").string();
    state.history.UseFile(file, OpenHistoryStore);
    QtUi ui;
    IdleProcess process;
    AppContext ctx{ui, state, process, HostsAt(server.BaseUrl())};
    if (!OpenOnMiningTab(ui)) {
        std::fputs("the main window has no tabs\n", stderr);
        return 1;
    }
    ui.SetEventSink(
        [&ctx](WindowId window, std::string_view source, EventKind kind, const EventArgs& args) {
            DispatchEvent(ctx, window, source, kind, args);
        });
    OpenRankingWindowOfFirstItem(ui);
    if (ui.ListRowCount(rw::kRankList) != keywordCount) {
        std::fprintf(stderr, "the ranking window holds %d keywords, not %d\n",
                     ui.ListRowCount(rw::kRankList), keywordCount);
        return 1;
    }

    // The merchant confirms the dialog with a 30-minute interval and the default rule.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        if (auto* dialog = qobject_cast<WatchDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            dialog->IntervalField()->setValue(30);
            dialog->ConfirmButton()->click();
        }
    });
    answer.start(10);

    const auto wal = [&file] { return FileBytes(file + "-wal"); };
    std::printf("keywords %d, drift %d, %d hours of watch every 30 minutes\n", keywordCount, drift,
                hours);
    std::printf("%-22s %12s %14s %12s\n", "point", "RSS KiB", "history B", "WAL B");
    const auto report = [&](const std::string& point) {
        std::printf("%-22s %12ld %14ju %12ju\n", point.c_str(), ResidentKib(), FileBytes(file),
                    wal());
        std::fflush(stdout);
    };
    report("before the watch");

    // The runs the status line counts: "已查询 N 次" between runs, "共查询 N 次" once stopped.
    const auto runsMade = [&ui] {
        const std::string status = GbkToUtf8(ui.GetText(rw::kWatchStatus));
        for (const std::string_view head : {"已查询 ", "共查询 "})
            if (const auto at = status.find(head); at != std::string::npos)
                return std::atoi(status.c_str() + at + head.size());
        return 0;
    };
    int day = 0;
    bool firstTold = false;
    std::uintmax_t walMost = 0;
    const std::int64_t end = std::int64_t{hours} * 3600 * 1'000'000;
    QAction* stop = ui.MenuAction(rw::kStopWatchMenu);
    bool stopping = false;
    clock->afterWait = [&] {
        walMost = std::max(walMost, wal());
        if (!firstTold && runsMade() >= 1) {
            // The first wait after the first run: its rows are recorded, its alerts told.
            firstTold = true;
            report("after the first run");
        }
        if (clock->elapsed >= std::int64_t{day + 1} * kDayMicroseconds) {
            ++day;
            report("after day " + std::to_string(day) + " (" + std::to_string(runsMade()) +
                   " runs)");
        }
        if (clock->elapsed >= end && !stopping) {
            stopping = true;
            stop->trigger();
        }
    };
    const auto wallStart = std::chrono::steady_clock::now();
    ui.MenuAction(rw::kWatchMenu)->trigger();
    const double wall = Seconds(std::chrono::steady_clock::now() - wallStart);
    clock->afterWait = {};

    const int runs = runsMade();
    std::printf("%d runs (%s) in %.1f s of real time\n", runs,
                GbkToUtf8(ui.GetText(rw::kWatchStatus)).c_str(), wall);
    const auto bytes = FileBytes(file);
    std::printf("history file %ju B, largest write-ahead log %ju B\n", bytes, walMost);
    state.history.UseFile({}, {});
    const auto closed = FileBytes(file);
    std::printf("after closing: history file %ju B, %.0f B per row over %d rows\n", closed,
                static_cast<double>(closed) / (std::max(1, runs) * keywordCount),
                runs * keywordCount);
    report("at the end");
    std::filesystem::remove_all(folder);
    return runs > 0 ? 0 : 1;
}
