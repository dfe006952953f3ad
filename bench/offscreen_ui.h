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

// On the tab "直通车分析" (which fetches the page token): "获取推广计划", the first campaign,
// "获取推广宝贝", the first item and "获取关键词", which opens the ranking window with the ad
// group's keywords. The windows' events must reach the program's handlers.
void OpenRankingWindowOfFirstItem(QtUi& ui);

} // namespace dalmiro::bench
