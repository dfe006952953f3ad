#include "offscreen_ui.h"

#include "app/main_window_controls.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <unistd.h>

namespace dalmiro::bench {

void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0) // in case a browser view comes up; the engine refuses root otherwise
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool OpenOnMiningTab(QtUi& ui) {
    ui.OpenWindow(WindowId::Main);
    auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(main_window::kTabs));
    if (tabs == nullptr)
        return false;
    tabs->setCurrentIndex(main_window::kMiningTab);
    QCoreApplication::processEvents();
    return true;
}

} // namespace dalmiro::bench
