/*
 * Sets up a Qt environment for the benchmarks before the QApplication exists, opens the main
 * window on the mining tab, and drives the campaign tab's controls in order to reach the ranking
 * window.
 */
#include "offscreen_ui.h"

#include "app/main_window_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>

#include <unistd.h>

namespace dalmiro::bench {

void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0) // in case a browser view comes up; the engine refuses root otherwise
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt only accepts this attribute before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool OpenOnMiningTab(QtUi& ui) {
    ui.OpenWindow(WindowId::Main);
    auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(main_window::kTabs));
    if (tabs == nullptr)
        return false;
    tabs->setCurrentIndex(main_window::kMiningTab);
    // Lets the tab switch take effect before the caller goes on.
    QCoreApplication::processEvents();
    return true;
}

void OpenRankingWindowOfFirstItem(QtUi& ui) {
    namespace mw = main_window;
    const auto widget = [&ui](ControlId control) { return ui.ControlWidget(control); };
    // Each click fills the combo that is selected next, so the steps must stay in this order.
    qobject_cast<QTabWidget*>(widget(mw::kTabs))->setCurrentIndex(mw::kCampaignTab);
    qobject_cast<QAbstractButton*>(widget(mw::kGetCampaignsButton))->click();
    qobject_cast<QComboBox*>(widget(mw::kCampaignCombo))->setCurrentIndex(0);
    qobject_cast<QAbstractButton*>(widget(mw::kGetItemsButton))->click();
    qobject_cast<QComboBox*>(widget(mw::kItemCombo))->setCurrentIndex(0);
    qobject_cast<QAbstractButton*>(widget(mw::kGetKeywordsButton))->click();
}

} // namespace dalmiro::bench
