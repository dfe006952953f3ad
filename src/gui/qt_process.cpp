#include "gui/qt_process.h"

#include <QCoreApplication>

namespace dalmiro {

QtProcess::QtProcess(std::vector<std::string> startArguments)
    : startArguments_(std::move(startArguments)) {}

bool QtProcess::Restart(int delaySeconds) {
    return RestartProcess(startArguments_, delaySeconds);
}

void QtProcess::Quit() {
    // The message loop ends once control is back in it: a run still going, nested in the
    // loop's event processing, finishes its step and returns first.
    QCoreApplication::quit();
}

} // namespace dalmiro
