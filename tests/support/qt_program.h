#pragma once
// The program on its Qt windows (offscreen) against the substitute services, put together as the
// program does it for `--simulator`: the real binding table, a process that records restarts and
// quits, and every message box answered as soon as it shows, its caption and text kept.
#include "app/context.h"
#include "app/main_window_controls.h"
#include "gui/qt_ui.h"
#include "support/recording_process.h"
#include "wiring/bindings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QString>
#include <QTabWidget>
#include <QTimer>

#include <string>
#include <vector>

namespace dalmiro::test {

struct ShownBox {
    QString title;
    QString text;
};

class QtProgram {
  public:
    explicit QtProgram(const std::string& baseUrl) : ctx{ui, state, process, HostsAt(baseUrl)} {
        ui.SetEventSink(
            [this](WindowId window, std::string_view source, EventKind kind,
                   const EventArgs& args) { DispatchEvent(ctx, window, source, kind, args); });
        ui.SetAddressOpener([](const std::string&) {});
        // A message box waits for a click: answer it, and remember what it said.
        QObject::connect(&dismisser_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->text()});
                box->close();
            }
        });
        dismisser_.start(50);
    }
    QtProgram(const QtProgram&) = delete;
    QtProgram& operator=(const QtProgram&) = delete;

    // From now on the message boxes wait for the test, which answers them itself.
    void LeaveBoxesToTheTest() { dismisser_.stop(); }

    template <typename Widget> Widget* Control(ControlId control) {
        return qobject_cast<Widget*>(ui.ControlWidget(control));
    }

    // Signed in already: switches to "直通车分析", loads the campaigns and the first one's items,
    // picks the first of each and presses "获取关键词", which opens the ranking window.
    void OpenRankingWindow() {
        Control<QTabWidget>(main_window::kTabs)->setCurrentIndex(main_window::kCampaignTab);
        Control<QAbstractButton>(main_window::kGetCampaignsButton)->click();
        Control<QComboBox>(main_window::kCampaignCombo)->setCurrentIndex(0);
        Control<QAbstractButton>(main_window::kGetItemsButton)->click();
        Control<QComboBox>(main_window::kItemCombo)->setCurrentIndex(0);
        Control<QAbstractButton>(main_window::kGetKeywordsButton)->click();
    }

    ProgramState state;
    RecordingProcess process;
    QtUi ui;
    AppContext ctx;
    std::vector<ShownBox> boxes; // the message boxes shown so far, in order

  private:
    QTimer dismisser_;
};

} // namespace dalmiro::test
