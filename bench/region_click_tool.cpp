// Helper of bench/city_vs_sort_uniq.sh: "城市处理" on the real Qt window (offscreen) through the
// program's binding table, timed from the click to the last row shown.
//
//   region_click_tool FILE [RUNS]
//
// Puts FILE (GBK, CR LF) into `编辑框3` of tab "地域排行", then RUNS times (default 5) empties the
// list, paints it, and clicks "城市处理" on the button widget. A run's time ends once the click's
// command has returned and the list has painted what it holds, its last row in view. Prints the
// best time in seconds and the number of rows of the last run.
#include "app/main_window_controls.h"
#include "bench_files.h"
#include "gui/qt_process.h"
#include "gui/qt_ui.h"
#include "wiring/bindings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace {

using namespace dalmiro;
namespace mw = main_window;

// Lets the window lay out and paint what changed.
void Paint() {
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: region_click_tool FILE [RUNS]\n";
        return 2;
    }
    const std::optional<Text> paste = bench::ReadWholeFile(argv[1]);
    if (!paste) {
        return 1;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tab's counter page is a browser view; the engine refuses root without this.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QtUi ui;
    ProgramState state;
    QtProcess process({});
    AppContext context{ui, state, process, Hosts{}};
    // The bindings go in once the window is open: its creation would start the whole program.
    ui.OpenWindow(WindowId::Main);
    ui.SetEventSink(
        [&context](WindowId window, std::string_view source, EventKind kind,
                   const EventArgs& args) { DispatchEvent(context, window, source, kind, args); });
    auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(mw::kTabs));
    auto* button = qobject_cast<QPushButton*>(ui.ControlWidget(mw::kCityButton));
    auto* list = qobject_cast<QAbstractItemView*>(ui.ControlWidget(mw::kRegionList));
    if (tabs == nullptr || button == nullptr || list == nullptr) {
        std::cerr << "region_click_tool: the region tab's controls are missing\n";
        return 1;
    }
    tabs->setCurrentIndex(mw::kRegionTab);
    ui.SetText(mw::kRegionText, *paste);
    Paint();

    double best = 1e9;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        ui.ListClear(mw::kRegionList);
        Paint();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        list->scrollToBottom();
        Paint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        rows = ui.ListRowCount(mw::kRegionList);
    }
    std::printf("%.4f %d\n", best, rows);
    return 0;
}
