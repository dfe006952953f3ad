#pragma once
// What the Qt benchmarks and tools share: an offscreen platform unless another is asked for, and
// MainWindow open on the mining tab.
#include "gui/qt_ui.h"

namespace dalmiro::bench {

// Before the QApplication is made.
void UseOffscreenPlatform();

// Opens MainWindow with the mining tab in front before anything is painted: the mining list is on
// screen and the sign-in tab's browser view never starts. False when the tabs are missing.
bool OpenOnMiningTab(QtUi& ui);

} // namespace dalmiro::bench
