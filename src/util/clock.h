#pragma once
// The program's clock: the report dates and every pause go through it, so tests replace it and
// never wait for a real pause.
#include <cstdint>
#include <functional>
#include <memory>

namespace dalmiro {

struct LocalDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
};

// A local date with its time of day, to the second.
struct LocalDateTime {
    LocalDate date;
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..60
};

// What ends a pause early: a condition that turns true, for instance "the run was asked to stop".
// Empty means the pause runs its whole time.
using WakeCondition = std::function<bool()>;

// How a pause ended.
enum class WaitEnd {
    TimeUp, // the whole time passed (a time of zero or less passes at once)
    Woken,  // the wake condition turned true first
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Today's local calendar date.
    virtual LocalDate Today() = 0;
    // The local date and time of day; a clock that keeps dates only answers midnight of Today().
    virtual LocalDateTime Now() { return LocalDateTime{Today()}; }
    // Waits `microseconds` while letting pending events run (PumpEvents) as they arrive. When
    // `wake` is given, it is asked before the wait begins and again each time events have run,
    // and the wait ends as soon as it answers true. It is asked on the waiting thread only.
    virtual WaitEnd Wait(std::int32_t microseconds, const WakeCondition& wake) = 0;
};

// The clock in use; the system clock unless a test installed another.
Clock& CurrentClock();
// Replaces the clock in use; nullptr restores the system clock. Returns the previous override.
std::shared_ptr<Clock> SetClock(std::shared_ptr<Clock> clock);

// Waits the given time through the clock in use, letting window events run meanwhile.
void WaitMicroseconds(std::int32_t microseconds);
// The same, ending early as soon as `wake` answers true (see Clock::Wait).
WaitEnd WaitMicrosecondsOrUntil(std::int32_t microseconds, const WakeCondition& wake);

} // namespace dalmiro
