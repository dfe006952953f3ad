/*
 * Tests how waiting goes through a replaceable clock. WaitMicroseconds and WaitMicrosecondsOrUntil
 * use CurrentClock, which is the clock installed by SetClock or ScopedClock, or else the system
 * clock. During a wait the function given to SetEventPump runs, and a wake condition can end the
 * wait as WaitEnd::Woken rather than WaitEnd::TimeUp. The FakeClock tests check the exact waits it
 * records, including waits started from inside the pump, while the real-clock tests check pumping
 * and waking in real time. The clock and the pump are global, so each test puts them back before
 * it ends.
 */
#include "util/clock.h"

#include "support/fake_clock.h"
#include "util/event_pump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace dalmiro {
namespace {

// Every test starts with a pump that only sets eventsRan, so a test can tell whether a wait pumped
// at all. TearDown installs an empty pump, so no later wait calls a lambda bound to a finished
// test.
class WaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetEventPump([this] { eventsRan = true; });
    }
    void TearDown() override { SetEventPump({}); }
    bool eventsRan = false;
};

TEST_F(WaitTest, WaitMicrosecondsGoesThroughTheInstalledClock) {
    auto fake = std::make_shared<FakeClock>();
    // A command the merchant chose just before the pause; the pause lets it run.
    bool commandRan = false;
    SetEventPump([&] { commandRan = true; });
    {
        ScopedClock scoped(fake);
        EXPECT_EQ(&CurrentClock(), fake.get());
        WaitMicroseconds(2'500'000);
        EXPECT_TRUE(commandRan);
        WaitMicroseconds(0);
        WaitMicroseconds(-3);
        WaitMicroseconds(1000);
    }
    // Every call is recorded as asked, 0 and -3 included, but only positive requests advance time:
    // 2'500'000 + 1000 = 2'501'000.
    EXPECT_EQ(fake->Waits(), (std::vector<std::int32_t>{2'500'000, 0, -3, 1000}));
    EXPECT_EQ(fake->ElapsedMicroseconds(), 2'501'000);
    // The scope put the system clock back.
    EXPECT_NE(&CurrentClock(), fake.get());
}

TEST_F(WaitTest, SetClockReturnsThePreviousOverride) {
    auto first = std::make_shared<FakeClock>(LocalDate{2023, 1, 2});
    auto second = std::make_shared<FakeClock>(LocalDate{2024, 12, 31});
    // With no override installed SetClock returns nullptr, and each later call returns the clock
    // it replaces.
    EXPECT_EQ(SetClock(first), nullptr);
    EXPECT_EQ(SetClock(second), first);
    EXPECT_EQ(CurrentClock().Today().year, 2024);
    second->SetToday({2025, 3, 4});
    EXPECT_EQ(CurrentClock().Today().day, 4);
    // Clearing the override leaves later tests on the system clock.
    EXPECT_EQ(SetClock(nullptr), second);
}

TEST_F(WaitTest, SystemClockGivesAPlausibleDate) {
    // Only ranges are checked, since the real date cannot be fixed.
    const LocalDate today = CurrentClock().Today();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
}

TEST_F(WaitTest, RealWaitLetsEventsRun) {
    // With no fake installed this is a real 30 ms wait, long enough that the pump runs at least
    // once.
    WaitMicroseconds(30'000);
    EXPECT_TRUE(eventsRan);
}

TEST_F(WaitTest, RealWaitOfNothingReturnsWithoutPumping) {
    // Zero and negative requests return at once, so the pump installed in SetUp never runs.
    WaitMicroseconds(0);
    WaitMicroseconds(-1'000'000);
    EXPECT_FALSE(eventsRan);
}

TEST_F(WaitTest, PumpedHandlerMayWaitAgain) {
    // A stop command running inside a pause may itself pause: the clock must not deadlock.
    auto fake = std::make_shared<FakeClock>();
    ScopedClock scoped(fake);
    bool nested = false;
    // The flag limits recursion to one level: the inner WaitMicroseconds(5) pumps again, and that
    // second pump call returns at once.
    SetEventPump([&] {
        if (!nested) {
            nested = true;
            WaitMicroseconds(5);
        }
    });
    WaitMicroseconds(10);
    // The outer wait is recorded before its pump starts the inner one, so the order is 10, then 5.
    EXPECT_EQ(fake->Waits(), (std::vector<std::int32_t>{10, 5}));
}

TEST_F(WaitTest, RealWaitEndsWhenAnotherThreadSetsTheWakeFlag) {
    // The other thread sets the flag once the wait is under way (its first slice has passed);
    // without the wake the wait would last a minute.
    std::latch waiting(1);
    bool counted = false;
    // The latch is counted down on the first pump call only, because counting a std::latch below
    // zero breaks its precondition.
    SetEventPump([&] {
        if (!counted) {
            counted = true;
            waiting.count_down();
        }
    });
    // wake is atomic because the setter thread writes it while this thread's condition reads it.
    // The std::jthread joins when the test body ends.
    std::atomic<bool> wake{false};
    std::jthread setter([&] {
        waiting.wait();
        wake = true;
    });
    // Woken within the test's time shows the condition is checked between slices, not only when
    // the minute is over.
    EXPECT_EQ(WaitMicrosecondsOrUntil(60'000'000, [&] { return wake.load(); }), WaitEnd::Woken);
}

TEST_F(WaitTest, RealWaitWakesOnWhatItsEventsDid) {
    bool stopAsked = false;
    SetEventPump([&] { stopAsked = true; }); // a stop command run among the pending events
    // Only the pump makes the condition true, so Woken means the condition is checked after
    // pending events run.
    EXPECT_EQ(WaitMicrosecondsOrUntil(60'000'000, [&] { return stopAsked; }), WaitEnd::Woken);
}

TEST_F(WaitTest, RealWaitWithAConditionThatHoldsDoesNotBegin) {
    bool eventRan = false;
    SetEventPump([&] { eventRan = true; });
    // The condition is checked before any pumping, so the call returns Woken without running the
    // pump.
    EXPECT_EQ(WaitMicrosecondsOrUntil(60'000'000, [] { return true; }), WaitEnd::Woken);
    EXPECT_FALSE(eventRan);
}

TEST_F(WaitTest, RealWaitRunsItsTimeWhenTheConditionStaysFalse) {
    EXPECT_EQ(WaitMicrosecondsOrUntil(20'000, [] { return false; }), WaitEnd::TimeUp);
    // An empty WakeCondition is accepted and ends as TimeUp, and a zero wait with a false
    // condition is still TimeUp.
    EXPECT_EQ(WaitMicrosecondsOrUntil(20'000, {}), WaitEnd::TimeUp);
    EXPECT_EQ(WaitMicrosecondsOrUntil(0, [] { return false; }), WaitEnd::TimeUp);
}

TEST_F(WaitTest, FakeClockRecordsHowEachWaitEnded) {
    using Record = FakeClock::WaitRecord;
    // expected.elapsed is the time the fake advances: the full request on TimeUp, and 0 when woken
    // or when the request is negative, as in -5.
    struct Case {
        const char* what;
        std::int32_t microseconds;
        // The condition: absent, always false, already true, or made true by the events.
        enum { None, Never, Already, ByEvents } wake;
        Record expected;
        bool eventsRun;
    };
    const Case cases[] = {
        {"no condition",
         2'500'000,
         Case::None,
         {2'500'000, false, WaitEnd::TimeUp, 2'500'000},
         true},
        {"condition stays false", 1000, Case::Never, {1000, true, WaitEnd::TimeUp, 1000}, true},
        {"condition already true", 1000, Case::Already, {1000, true, WaitEnd::Woken, 0}, false},
        {"events make it true", 1000, Case::ByEvents, {1000, true, WaitEnd::Woken, 0}, true},
        {"negative time", -5, Case::Never, {-5, true, WaitEnd::TimeUp, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fake = std::make_shared<FakeClock>();
        ScopedClock scoped(fake);
        // Only the Already case starts with the condition true.
        bool condition = c.wake == Case::Already;
        bool eventRan = false;
        SetEventPump([&] {
            eventRan = true;
            if (c.wake == Case::ByEvents)
                condition = true;
        });
        // The condition stays empty for None, which is the one case whose record has wakeable
        // false.
        WakeCondition wake;
        if (c.wake != Case::None)
            wake = [&] { return condition; };
        EXPECT_EQ(WaitMicrosecondsOrUntil(c.microseconds, wake), c.expected.end);
        const std::vector<Record> records = fake->Records();
        // ASSERT ends this case on a wrong count, so records[0] is never read out of range.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].requested, c.expected.requested);
        EXPECT_EQ(records[0].wakeable, c.expected.wakeable);
        EXPECT_EQ(records[0].end, c.expected.end);
        EXPECT_EQ(records[0].elapsed, c.expected.elapsed);
        EXPECT_EQ(fake->ElapsedMicroseconds(), c.expected.elapsed);
        EXPECT_EQ(eventRan, c.eventsRun);
    }
}

TEST_F(WaitTest, FakeClockKeepsAnOuterWaitBeforeTheWaitNestedInIt) {
    // A stop command that runs inside a pause and pauses itself: the inner wait ends first, the
    // outer one wakes on what the inner command did.
    auto fake = std::make_shared<FakeClock>();
    ScopedClock scoped(fake);
    bool stopAsked = false;
    bool nested = false;
    SetEventPump([&] {
        if (nested)
            return;
        nested = true;
        WaitMicroseconds(300);
        stopAsked = true;
    });
    EXPECT_EQ(WaitMicrosecondsOrUntil(2'500'000, [&] { return stopAsked; }), WaitEnd::Woken);
    const auto records = fake->Records();
    // Records are kept in start order, outer first, although the inner wait of 300 ends first.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].requested, 2'500'000);
    EXPECT_EQ(records[0].end, WaitEnd::Woken);
    EXPECT_EQ(records[1].requested, 300);
    EXPECT_EQ(records[1].end, WaitEnd::TimeUp);
    // Only the inner wait's 300 counts, because the outer wait woke after its pump and added
    // nothing.
    EXPECT_EQ(fake->ElapsedMicroseconds(), 300);
}

} // namespace
} // namespace dalmiro
