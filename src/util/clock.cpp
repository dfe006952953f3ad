#include "util/clock.h"

#include "util/event_pump.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace dalmiro {
namespace {

// Waits sleep in slices this long and let pending events run between them, so the window
// repaints and a stop command can run during a long pause; a wake condition is asked after each
// slice, so a condition set from another thread ends the wait within one slice.
constexpr std::chrono::milliseconds kWaitSlice{10};

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

class SystemClock final : public Clock {
  public:
    LocalDate Today() override { return Now().date; }

    LocalDateTime Now() override {
        const std::tm local = LocalNow();
        return LocalDateTime{LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                             local.tm_hour, local.tm_min, local.tm_sec};
    }

    WaitEnd Wait(std::int32_t microseconds, const WakeCondition& wake) override {
        const auto woken = [&wake] { return wake && wake(); };
        if (woken())
            return WaitEnd::Woken;
        if (microseconds <= 0)
            return WaitEnd::TimeUp;
        using Steady = std::chrono::steady_clock;
        const auto deadline = Steady::now() + std::chrono::microseconds(microseconds);
        for (;;) {
            const auto remaining = deadline - Steady::now();
            if (remaining <= Steady::duration::zero())
                return WaitEnd::TimeUp;
            std::this_thread::sleep_for(std::min<Steady::duration>(remaining, kWaitSlice));
            PumpEvents();
            if (woken())
                return WaitEnd::Woken;
        }
    }
};

SystemClock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Clock>& Override() {
    static std::shared_ptr<Clock> clock;
    return clock;
}

std::shared_ptr<Clock> CurrentOverride() {
    std::lock_guard lock(OverrideMutex());
    return Override();
}

} // namespace

Clock& CurrentClock() {
    // The override stays alive as long as whoever installed it keeps it (SetClock hands the
    // previous one back), so the reference outlives this lock.
    const std::shared_ptr<Clock> clock = CurrentOverride();
    if (clock) {
        return *clock;
    }
    return TheSystemClock();
}

std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(OverrideMutex());
    std::swap(Override(), clock);
    return clock;
}

WaitEnd WaitMicrosecondsOrUntil(std::int32_t microseconds, const WakeCondition& wake) {
    // Holds the clock for the whole wait, even if another thread replaces it meanwhile.
    const std::shared_ptr<Clock> clock = CurrentOverride();
    if (clock)
        return clock->Wait(microseconds, wake);
    return TheSystemClock().Wait(microseconds, wake);
}

void WaitMicroseconds(std::int32_t microseconds) {
    WaitMicrosecondsOrUntil(microseconds, {});
}

} // namespace dalmiro
