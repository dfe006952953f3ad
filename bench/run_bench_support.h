#pragma once
// What the benchmarks of whole runs share: a process that is never restarted, the interface
// thread's CPU clock, the moment a run's message box shows, the sign-in on the substitute
// services, and the median of the rounds.
#include "app/process.h"
#include "net/cookie_store.h"
#include "net/http.h"
#include "sim/sim_server.h"

#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace dalmiro::bench {

// The run never restarts or quits the program.
class IdleProcess final : public Process {
  public:
    bool Restart(int) override { return false; }
    void Quit() override {}
};

// CPU time of the calling thread.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time (user and system) of every thread of this process.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Notes when a message box shows (the wall clock and the thread's CPU time), and closes it once
// it has. Installed on the application.
class MessageWatcher : public QObject {
  public:
    std::optional<std::chrono::steady_clock::time_point> shownAt;
    double cpuAtShow = 0;
    QString text;

    void Reset() {
        shownAt.reset();
        cpuAtShow = 0;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                shownAt = std::chrono::steady_clock::now();
                cpuAtShow = ThreadCpuSeconds();
                text = box->text();
                QMetaObject::invokeMethod(box, &QWidget::close, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// Signs in to the services at `baseUrl` as the sign-in form does; the session cookie lands in
// the process cookie store.
inline void SignIn(const std::string& baseUrl, const sim::SimAccount& account) {
    HttpRequestOptions options;
    options.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
    options.body = "loginId=" + account.loginId + "&password=" + account.password;
    HttpRequest(baseUrl + "/login.htm", HttpMethod::Post, options);
}

inline void SignIn(sim::SimServer& server) {
    SignIn(server.BaseUrl(), server.Data().Account());
}

// A run's starting point: the process cookie store emptied and the substitute services at
// `baseUrl` signed in to with `account`. False (with a line on stderr) when the services could not
// start, which an empty `baseUrl` says.
inline bool StartSignedIn(const std::string& baseUrl,
                          const sim::SimAccount& account = sim::SimData().Account()) {
    ClearCookies();
    if (baseUrl.empty()) {
        std::fputs("the substitute services could not be started\n", stderr);
        return false;
    }
    SignIn(baseUrl, account);
    return true;
}

// The same, with the services started here first.
inline bool StartSignedIn(sim::SimServer& server) {
    return StartSignedIn(server.Start() ? server.BaseUrl() : std::string(),
                         server.Data().Account());
}

inline double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The middle value (the upper of the two middle ones for an even count); `values` not empty.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One round's pair of runs, history off and on (`run(false)`, `run(true)`), in an order that
// alternates with the round, so that neither run always comes second, with the caches the first
// one left. Answers {off, on}.
template <typename Run> auto RunPairInTurn(int round, const Run& run) {
    decltype(run(false)) off, on;
    if (round % 2 == 0) {
        off = run(false);
        on = run(true);
    } else {
        on = run(true);
        off = run(false);
    }
    return std::pair{std::move(off), std::move(on)};
}

} // namespace dalmiro::bench
