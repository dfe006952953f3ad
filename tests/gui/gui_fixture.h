#pragma once
// A QtUi whose events are recorded instead of dispatched; WaitUntil (support/qt_wait.h) waits
// for Qt.
#include "gui/qt_ui.h"
#include "support/qt_wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dalmiro::test {

struct RecordedEvent {
    WindowId window;
    std::string source;
    EventKind kind;
    EventArgs args;
};

class GuiFixture : public testing::Test {
  protected:
    GuiFixture() {
        ui.SetEventSink([this](WindowId window, std::string_view source, EventKind kind,
                               const EventArgs& args) {
            events.push_back({window, std::string(source), kind, args});
        });
        ui.SetAddressOpener([this](const std::string& url) { opened.push_back(url); });
    }

    // The windows whose Closed event was reported, in order, with the window name as source.
    std::vector<WindowId> ClosedWindows() const {
        std::vector<WindowId> closed;
        for (const RecordedEvent& event : events) {
            if (event.kind == EventKind::Closed && event.source == WindowName(event.window))
                closed.push_back(event.window);
        }
        return closed;
    }

    QtUi ui;
    std::vector<RecordedEvent> events;
    std::vector<std::string> opened;
};

} // namespace dalmiro::test
