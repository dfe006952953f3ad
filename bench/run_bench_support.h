#pragma once
// What the benchmarks of whole runs share: a process seam that does nothing, a signed-in session
// on the substitute services, and the arithmetic of their rounds.
#include "app/process.h"
#include "net/http.h"
#include "sim/sim_server.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <time.h>

namespace dalmiro::bench {

// The run never restarts or quits the program.
class IdleProcess final : public Process {
  public:
    bool Restart(int) override { return false; }
    void Quit() override {}
};

// Signs in to the substitute back office through the HTTP layer: the session cookie goes into
// the process cookie store.
inline void SignIn(sim::SimServer& server) {
    const sim::SimAccount account = server.Data().Account();
    HttpRequestOptions options;
    options.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
    options.body = "loginId=" + account.loginId + "&password=" + account.password;
    HttpRequest(server.BaseUrl() + "/login.htm", HttpMethod::Post, options);
}

inline double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// CPU time of the calling thread.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The middle value (the upper of the two middle ones for an even count); `values` not empty.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace dalmiro::bench
