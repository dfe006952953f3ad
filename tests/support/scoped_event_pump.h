#pragma once
// Installs an event pump for the scope of a test (util/event_pump.h) and removes it at the end,
// also when an assertion leaves the test early.
#include "util/event_pump.h"

#include <functional>
#include <utility>

namespace dalmiro::test {

class ScopedEventPump {
  public:
    explicit ScopedEventPump(std::function<void()> pump) { SetEventPump(std::move(pump)); }
    ~ScopedEventPump() { SetEventPump({}); }
    ScopedEventPump(const ScopedEventPump&) = delete;
    ScopedEventPump& operator=(const ScopedEventPump&) = delete;
};

} // namespace dalmiro::test
