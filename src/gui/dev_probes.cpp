/*
 * Test hooks driven by environment variables. With DALMIRO_EXIT_WHEN_SHOWN=1, an application-wide
 * event filter prints the time of the main window's first paint while visible and enabled, then
 * quits. With DALMIRO_SCREENSHOT set, it saves the main window as a PNG to that path 1.5 seconds
 * after the sign-in page loads, or after 20 seconds at the latest. Finish makes later probes do
 * nothing.
 */
#include "gui/dev_probes.h"

#include "app/main_window_controls.h"
#include "gui/browser_view.h"
#include "gui/qt_ui.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace dalmiro {

DevProbes::DevProbes(QtUi& ui) : ui_(ui) {
    exitWhenShown_ = qEnvironmentVariableIntValue("DALMIRO_EXIT_WHEN_SHOWN") == 1;
    screenshot_ = qEnvironmentVariable("DALMIRO_SCREENSHOT");
    if (exitWhenShown_ || !screenshot_.isEmpty())
        QCoreApplication::instance()->installEventFilter(this);
    if (!screenshot_.isEmpty())
        QTimer::singleShot(20000, this, [this] { SaveScreenshot(); });
}

// Only paint events are looked at, and the filter never consumes one: every path returns false.
bool DevProbes::eventFilter(QObject* watched, QEvent* event) {
    if (finished_ || event->type() != QEvent::Paint)
        return false;
    QWidget* window = ui_.WindowWidget(WindowId::Main);
    if (window == nullptr)
        return false;
    if (exitWhenShown_ && watched == window && window->isVisible() && window->isEnabled()) {
        std::printf("DALMIRO_SHOWN_AT_MS %lld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
        Finish();
        return false;
    }
    // The sign-in box may not exist yet, or have no view. The filter hooks loadFinished on the
    // view if there is one, else waits for viewCreated; watchingPage_ makes this happen once.
    if (!screenshot_.isEmpty() && !watchingPage_) {
        auto* box = qobject_cast<BrowserBox*>(ui_.ControlWidget(main_window::kSignInBrowser));
        if (box == nullptr)
            return false;
        watchingPage_ = true;
        // A moment after the sign-in page has loaded, so that it has been painted.
        auto watch = [this](QWebEngineView* view) {
            connect(view, &QWebEngineView::loadFinished, this,
                    [this] { QTimer::singleShot(1500, this, [this] { SaveScreenshot(); }); });
        };
        if (box->View() != nullptr)
            watch(box->View());
        else
            connect(box, &BrowserBox::viewCreated, this, watch);
    }
    return false;
}

void DevProbes::SaveScreenshot() {
    if (finished_)
        return;
    QWidget* window = ui_.WindowWidget(WindowId::Main);
    // A missing window or a failed save prints the failure marker; either way the run ends.
    const bool saved = window != nullptr && window->grab().save(screenshot_, "PNG");
    std::printf("%s %s\n", saved ? "DALMIRO_SCREENSHOT_SAVED" : "DALMIRO_SCREENSHOT_FAILED",
                qPrintable(screenshot_));
    std::fflush(stdout);
    Finish();
}

void DevProbes::Finish() {
    // Set first so that a timer or paint still queued finds the probe finished.
    finished_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // Quits the message loop once it runs (quitting before it runs would do nothing).
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
}

} // namespace dalmiro
