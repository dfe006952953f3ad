#pragma once
// A QtUi whose events are recorded instead of dispatched, and helpers to wait for Qt.
#include "gui/qt_ui.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dalmiro::test {

// Lets Qt run events until `done` holds, looking again whenever the events that were waiting have
// run (the moment the thread would go to sleep); returns `done()`. A condition that another
// thread changes must therefore be followed by an event for this thread. The limit only keeps a
// broken build from hanging; no result depends on how long it took.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 20000) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool looking = false; // `done` may itself wait for Qt, and so come back here
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&] {
                         if (looking)
                             return;
                         looking = true;
                         if (done())
                             loop.quit();
                         looking = false;
                     });
    limit.start(limitMs);
    loop.exec();
    return done();
}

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

    QtUi ui;
    std::vector<RecordedEvent> events;
    std::vector<std::string> opened;
};

} // namespace dalmiro::test
