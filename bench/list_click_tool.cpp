// Helper of bench/sort_vs_gnu_sort.sh and bench/list_files.sh: the list commands on the real Qt
// windows (offscreen) through the program's binding table, on a list of 100,000 rows × 10 columns
// (bench/list_rows.h), each timed from the merchant's click to the end of what it does.
//
//   list_click_tool sort [RUNS]       the header "展现数" (column 2) of the mining list clicked on
//                                     the header widget, until the list has repainted sorted
//   list_click_tool export FOLDER [RUNS]
//                                     every row selected, "导出选中Excel" chosen, the save dialog
//                                     answered with a new file in FOLDER as soon as it shows, until
//                                     the file is written
//   list_click_tool xlsx FOLDER [RUNS]
//                                     the same with a name ending ".xlsx": the workbook
//   list_click_tool keywords FOLDER [RUNS]
//                                     "导出关键词" of the mining list into FOLDER, until its
//                                     message shows (answered at once)
//   list_click_tool import FILE [RUNS]
//                                     "导入关键词" of the ranking window, FILE chosen as soon as
//                                     the dialog shows, until the list has repainted with its rows
//                                     (a message the import shows is answered at once)
//   list_click_tool dialog FOLDER [RUNS]
//                                     the save dialog alone, answered the same way: the part of the
//                                     export and import figures that is the dialog's
//   list_click_tool write FILE        writes the 100,000 keywords of the list as a keyword file
//
// Prints the best time in seconds over RUNS (default 5) and the rows or bytes the last run gave.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/qt_process.h"
#include "gui/qt_ui.h"
#include "list_rows.h"
#include "lists/keyword_file.h"
#include "offscreen_ui.h"
#include "wiring/bindings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace {

using namespace dalmiro;
namespace mw = main_window;
namespace rw = ranking_window;
using Steady = std::chrono::steady_clock;

// Lets the windows lay out and paint what changed.
void Paint() {
    QCoreApplication::processEvents();
}

// Answers the next modal dialog as soon as it shows: a file dialog with `path`, a message box
// with its default button.
void AnswerNextDialog(const QString& path) {
    QTimer::singleShot(0, [path] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept(); // QFileDialog keeps its own protected
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->accept();
        }
    });
}

double Seconds(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

struct Tool {
    QtUi ui;
    ProgramState state;
    QtProcess process{{}};
    AppContext context{ui, state, process, Hosts{}};

    // MainWindow on the mining tab and AnalysisWindow, both open before the bindings go in: their
    // creation would start the whole program.
    bool Open() {
        if (!bench::OpenOnMiningTab(ui))
            return false;
        ui.OpenWindow(WindowId::Analysis);
        ui.SetEventSink(
            [this](WindowId window, std::string_view source, EventKind kind,
                   const EventArgs& args) { DispatchEvent(context, window, source, kind, args); });
        Paint();
        return true;
    }
    QTableView* List(ControlId list) { return qobject_cast<QTableView*>(ui.ControlWidget(list)); }
    void Choose(MenuId item) {
        if (QAction* action = ui.MenuAction(item))
            action->trigger();
    }
};

int Usage() {
    std::cerr << "usage: list_click_tool sort [RUNS] | export FOLDER [RUNS] | xlsx FOLDER [RUNS] | "
                 "keywords FOLDER "
                 "[RUNS] | import FILE [RUNS] | dialog FOLDER [RUNS] | write FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string mode = argv[1];
    const std::vector<std::vector<Text>> rows = bench::MakeListRows(bench::kListRows);
    if (mode == "write") {
        if (argc < 3)
            return Usage();
        std::ofstream out(argv[2], std::ios::binary);
        WriteKeywordFile(out, bench::ColumnTexts(rows, mw::mining_columns::kKeyword));
        return out ? 0 : 1;
    }
    const bool takesPath = mode != "sort";
    if (takesPath && argc < 3)
        return Usage();
    const std::string path = takesPath ? argv[2] : std::string();
    const int runsArgument = takesPath ? 3 : 2;
    const int runs = argc > runsArgument ? std::max(1, std::atoi(argv[runsArgument])) : 5;

    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    Tool tool;
    if (!tool.Open()) {
        std::cerr << "list_click_tool: the windows did not open\n";
        return 1;
    }
    tool.context.folders = {.program = path, .userData = path};
    QTableView* mining = tool.List(mw::kMiningList);
    QTableView* ranking = tool.List(rw::kRankList);
    if (mining == nullptr || ranking == nullptr)
        return 1;

    double best = 1e9;
    std::string what;
    for (int run = 0; run < runs; ++run) {
        double took = 0;
        if (mode == "sort") {
            tool.ui.ListReplaceRows(mw::kMiningList, rows);
            Paint();
            QHeaderView* header = mining->horizontalHeader();
            const int column = bench::kSortColumn;
            const QPoint at(header->sectionViewportPosition(column) +
                                header->sectionSize(column) / 2,
                            header->height() / 2);
            const auto start = Steady::now();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            Paint();
            took = Seconds(start);
            what = tool.ui.ListCellText(mw::kMiningList, 0, column) + " .. " +
                   tool.ui.ListCellText(mw::kMiningList, bench::kListRows - 1, column);
        } else if (mode == "export" || mode == "xlsx" || mode == "keywords") {
            if (tool.ui.ListRowCount(mw::kMiningList) != bench::kListRows) {
                tool.ui.ListReplaceRows(mw::kMiningList, rows);
                mining->selectAll();
                Paint();
            }
            const std::string file =
                path + "/export-" + std::to_string(run) + (mode == "xlsx" ? ".xlsx" : ".xls");
            AnswerNextDialog(QString::fromStdString(file));
            const auto start = Steady::now();
            tool.Choose(mode == "keywords" ? mw::kExportMinedKeywordsMenu
                                           : mw::kExportMinedExcelMenu);
            took = Seconds(start);
            std::error_code error;
            what = mode != "keywords"
                       ? std::to_string(std::filesystem::file_size(file, error)) + " bytes"
                       : std::to_string(std::filesystem::file_size(path + "/--关键词.txt", error)) +
                             " bytes";
        } else if (mode == "import") {
            tool.ui.ListClear(rw::kRankList);
            Paint();
            AnswerNextDialog(QString::fromStdString(path));
            // A file cut at the import's limit is told in a message box after the rows came in.
            int told = 0;
            QTimer messages;
            QObject::connect(&messages, &QTimer::timeout, [&told] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++told;
                    box->accept();
                }
            });
            messages.start(10);
            const auto start = Steady::now();
            tool.Choose(rw::kImportKeywordsMenu);
            ranking->scrollToBottom();
            Paint();
            took = Seconds(start);
            messages.stop();
            what = std::to_string(tool.ui.ListRowCount(rw::kRankList)) + " rows, " +
                   std::to_string(told) + " message(s)";
        } else if (mode == "dialog") {
            const std::string file = path + "/dialog-" + std::to_string(run) + ".xls";
            AnswerNextDialog(QString::fromStdString(file));
            FileDialogRequest request;
            request.dialog = mw::kExcelDialog;
            request.mode = FileDialogMode::Save;
            const auto start = Steady::now();
            const auto chosen = tool.ui.AskFileName(request);
            took = Seconds(start);
            what = chosen.value_or("cancelled");
        } else {
            return Usage();
        }
        best = std::min(best, took);
    }
    std::printf("%.4f %s\n", best, what.c_str());
    return 0;
}
