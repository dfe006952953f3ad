#pragma once
// A clock for tests: a settable date, and waits that take no real time. Each wait is recorded,
// lets pending events run once, as a real pause would, and advances a virtual time.
//
// A wait with a wake condition asks it first; when it already holds, the wait ends at once
// without running events. Otherwise events run once and the condition is asked again: when the
// events made it true, the wait counts as woken at its very start (no virtual time passes);
// otherwise it runs its whole time.
#include "util/clock.h"
#include "util/event_pump.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace dalmiro {

class FakeClock : public Clock {
  public:
    explicit FakeClock(LocalDate today = {2024, 5, 20}) : today_(today) {}

    LocalDate Today() override {
        std::lock_guard lock(mutex_);
        return today_;
    }
    void SetToday(LocalDate today) {
        std::lock_guard lock(mutex_);
        today_ = today;
    }
    // Today's date at the time of day set last (midnight until one is set).
    LocalDateTime Now() override {
        std::lock_guard lock(mutex_);
        return LocalDateTime{today_, timeOfDay_[0], timeOfDay_[1], timeOfDay_[2]};
    }
    void SetTimeOfDay(int hour, int minute, int second) {
        std::lock_guard lock(mutex_);
        timeOfDay_ = {hour, minute, second};
    }

    WaitEnd Wait(std::int32_t microseconds, const WakeCondition& wake) override {
        const auto woken = [&wake] { return wake && wake(); };
        std::size_t index = 0;
        {
            std::lock_guard lock(mutex_);
            index = records_.size();
            records_.push_back({.requested = microseconds, .wakeable = static_cast<bool>(wake)});
        }
        WaitEnd end = WaitEnd::Woken;
        if (!woken()) {
            PumpEvents(); // outside the lock: a pumped handler may wait again
            end = woken() ? WaitEnd::Woken : WaitEnd::TimeUp;
        }
        std::lock_guard lock(mutex_);
        WaitRecord& record = records_[index];
        record.end = end;
        if (end == WaitEnd::TimeUp && microseconds > 0)
            record.elapsed = microseconds;
        elapsed_ += record.elapsed;
        return end;
    }

    // One wait as the fake saw it.
    struct WaitRecord {
        std::int32_t requested = 0;
        bool wakeable = false; // a wake condition was given
        WaitEnd end = WaitEnd::TimeUp;
        std::int64_t elapsed = 0; // virtual microseconds it took
    };
    // Every wait, in the order they began (an outer wait before the waits nested in it); a wait
    // still going (one whose events are running) shows TimeUp and no time yet.
    std::vector<WaitRecord> Records() const {
        std::lock_guard lock(mutex_);
        return records_;
    }

    // Every requested wait, in order, as requested (zero and negative ones included).
    std::vector<std::int32_t> Waits() const {
        std::lock_guard lock(mutex_);
        std::vector<std::int32_t> waits;
        for (const WaitRecord& record : records_)
            waits.push_back(record.requested);
        return waits;
    }
    // The virtual time that has passed: the sum of the positive waits that ended and were not
    // woken.
    std::int64_t ElapsedMicroseconds() const {
        std::lock_guard lock(mutex_);
        return elapsed_;
    }

  private:
    mutable std::mutex mutex_;
    LocalDate today_;
    std::array<int, 3> timeOfDay_{};
    std::vector<WaitRecord> records_;
    std::int64_t elapsed_ = 0;
};

// Installs a clock for the lifetime of the object and puts the previous one back afterwards.
class ScopedClock {
  public:
    explicit ScopedClock(std::shared_ptr<Clock> clock) : previous_(SetClock(std::move(clock))) {}
    ~ScopedClock() { SetClock(std::move(previous_)); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

  private:
    std::shared_ptr<Clock> previous_;
};

} // namespace dalmiro
