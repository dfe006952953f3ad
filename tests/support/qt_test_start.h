#pragma once
// What the main() of a test executable with real Qt widgets and the browser view does before its
// QApplication exists. Included by that main() alone: it defines the sanitizer's options for the
// executable.
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <unistd.h>

// Under AddressSanitizer: the browser engine's own code (libQt6WebEngineCore, not instrumented)
// frees some objects through a base type of another size when a page closes, which the sanitizer
// reports as a new-delete size mismatch. That check is left off; every other one stays on.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

namespace dalmiro::test {

// Qt keeps the file dialog's state (folder history, column widths) in the user's settings, which
// would let one run's dialogs change the next run's. The tests get a settings folder of their own
// that goes when the executable ends.
inline void UsePrivateSettings() {
    static QTemporaryDir settings;
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
}

// The program's locale, as its start-up sets it before the browser engine starts. The browser
// engine needs its switches before the application exists: no sandbox when running as root (it
// refuses otherwise) and no GPU then.
inline void PrepareQtForTests() {
    UsePrivateSettings();
    UseChineseLocale();
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace dalmiro::test
