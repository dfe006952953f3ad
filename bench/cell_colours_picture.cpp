// Writes pictures of both result lists with coloured cells, under the program's skin, for a look
// at how readable the colours are: the mining list with its columns alternating green and light
// blue, the ranking list with its grade words in blue, orange and red, one row selected in each.
//
//   QT_QPA_PLATFORM=offscreen build/bench/cell_colours_picture <directory>
//   (writes mining_list.png and ranking_window.png there)
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/qt_ui.h"
#include "offscreen_ui.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

using namespace dalmiro;

void FillMiningList(QtUi& ui) {
    const ControlId list = main_window::kMiningList;
    const char* keywords[] = {"连衣裙",     "连衣裙 夏",   "雪纺连衣裙", "碎花连衣裙",
                              "长款连衣裙", "连衣裙 显瘦", "韩版连衣裙", "真丝连衣裙"};
    int number = 1;
    for (const char* keyword : keywords) {
        const std::string n = std::to_string(number);
        const int row = ui.ListAppendRowWith(
            list, {n, Gbk(keyword), "12" + n + "4", "1.2" + n + "%", "0.8" + n + "%",
                   "3" + n + "81", "0.9" + n, "4." + n, "2." + n, "15" + n + ".6"});
        for (int column = 1; column <= 9; ++column)
            ui.SetCellColour(list, row, column,
                             column % 2 == 1 ? colours::kGreen : colours::kLightBlue, std::nullopt);
        ++number;
    }
    ui.ListAppendRowWith(list, {"9", Gbk("连衣裙 新款")}); // not fetched yet: black
    ui.SetListSelectedRow(list, 2);
}

void FillRankingList(QtUi& ui) {
    const ControlId list = ranking_window::kRankList;
    namespace c = ranking_window::rank_columns;
    const struct {
        const char* keyword;
        const char* grade;
        Colour colour;
        bool coloured;
    } rows[] = {
        {"连衣裙", "很差", 0, false},
        {"雪纺连衣裙", "一般", 0, false},
        {"碎花连衣裙", "很好", colours::kBlue, true},
        {"长款连衣裙", "高级词", colours::kOrange, true},
        {"真丝连衣裙", "神祠", colours::kRed, true},
        {"韩版连衣裙", "很好", colours::kBlue, true},
    };
    int number = 1;
    for (const auto& r : rows) {
        const std::string n = std::to_string(number);
        std::vector<Text> cells(c::kCount);
        cells[c::kNumber] = n;
        cells[c::kKeyword] = Gbk(r.keyword);
        cells[c::kBid] = "0.8" + n;
        cells[c::kRank] = n + "0";
        cells[c::kGrade] = Gbk(r.grade);
        const int row = ui.ListAppendRowWith(list, cells);
        if (r.coloured)
            ui.SetCellColour(list, row, c::kGrade, r.colour, std::nullopt);
        ++number;
    }
    ui.SetListSelectedRow(list, 1);
}

bool Save(QWidget* widget, const QDir& directory, const char* name) {
    if (widget == nullptr)
        return false;
    const QString path = directory.filePath(QString::fromUtf8(name));
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: cell_colours_picture <directory>\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    QtUi ui;
    ui.ApplySkin(6); // the program's look, as start-up gives it
    if (!bench::OpenOnMiningTab(ui))
        return 1;
    ui.OpenWindow(WindowId::Analysis);
    FillMiningList(ui);
    FillRankingList(ui);
    QCoreApplication::processEvents();
    const bool saved =
        Save(ui.ControlWidget(main_window::kMiningList), directory, "mining_list.png") &&
        Save(ui.WindowWidget(WindowId::Analysis), directory, "ranking_window.png");
    return saved ? 0 : 1;
}
