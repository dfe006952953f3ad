#pragma once
// Waiting for Qt in tests: on conditions, through the event loop, never for a fixed time.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <utility>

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

// Lets Qt run events for the given time: to show that something does not happen within it. Only
// where no condition can say so.
inline void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets Qt run every event that is waiting now, and those they post in turn, until the thread
// would go to sleep (a widget's deferred layout and its paint, for instance).
inline void RunWaitingEvents() {
    bool first = true;
    WaitUntil([&first] { return !std::exchange(first, false); });
}

// Acts once on the modal dialog of type `Dialog` as soon as it shows, from the event loop that
// its exec() runs: for answering a dialog the code under test opens and waits on.
template <typename Dialog> void WhenTheDialogShows(std::function<void(Dialog&)> answer) {
    auto* timer = new QTimer; // deletes itself once it has answered
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start(10);
}

} // namespace dalmiro::test
