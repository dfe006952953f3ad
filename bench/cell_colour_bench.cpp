// Colouring one cell of a 10,000-row list through QtUi (offscreen), as the metrics run colours
// the mining list: each call followed by the events it causes, the repaint of what changed
// included. Each call gives the cell the other of two colours, so that every call changes what
// the cell paints. Beside it, the whole-list repaint a list that hid and showed itself would make
// per cell.
//
// The counter "repainted" is the share of the list's visible area repainted per call (1 = the
// whole list); a cell is about 1/200 of it.
//
//   QT_QPA_PLATFORM=offscreen build/bench/cell_colour_bench
#include "app/main_window_controls.h"
#include "gui/qt_ui.h"
#include "list_rows.h"
#include "offscreen_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

namespace {

using namespace dalmiro;

constexpr ControlId kList = main_window::kMiningList;
constexpr int kRows = 10000;
QtUi* theUi = nullptr;

QAbstractItemView* View() {
    return qobject_cast<QAbstractItemView*>(theUi->ControlWidget(kList));
}

// Adds up the area the list's viewport repaints.
class PaintedArea : public QObject {
  public:
    explicit PaintedArea(QWidget* viewport) : viewport_(viewport) {
        viewport_->installEventFilter(this);
    }
    ~PaintedArea() override { viewport_->removeEventFilter(this); }
    // Painted area in multiples of the viewport's.
    double Share() const {
        return pixels_ / static_cast<double>(viewport_->width() * viewport_->height());
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels_ += static_cast<double>(rect.width()) * rect.height();
        }
        return false;
    }

  private:
    QWidget* viewport_;
    double pixels_ = 0;
};

// A coloured list of 10,000 rows, painted.
void Fill() {
    theUi->ListReplaceRows(kList, bench::MakeListRows(kRows));
    theUi->SetCellColour(kList, 0, 1, colours::kGreen, std::nullopt);
    QCoreApplication::processEvents();
}

// Cells on screen (rows 0 to 9) or far below it (rows 9,000 on), columns 1 to 9.
void ColourCells(benchmark::State& state, int firstRow) {
    Fill();
    PaintedArea painted(View()->viewport());
    long long call = 0;
    for (auto _ : state) {
        const int row = firstRow + static_cast<int>(call % 10);
        const int column = 1 + static_cast<int>(call / 10 % 9);
        const Colour colour = call / 90 % 2 == 0 ? colours::kLightBlue : colours::kGreen;
        theUi->SetCellColour(kList, row, column, colour, std::nullopt);
        QCoreApplication::processEvents();
        ++call;
    }
    state.counters["repainted"] = painted.Share() / static_cast<double>(call);
}

void BM_ColourOneCellOnScreen(benchmark::State& state) {
    ColourCells(state, 0);
}
BENCHMARK(BM_ColourOneCellOnScreen)->Unit(benchmark::kMicrosecond);

void BM_ColourOneCellOffScreen(benchmark::State& state) {
    ColourCells(state, 9000);
}
BENCHMARK(BM_ColourOneCellOffScreen)->Unit(benchmark::kMicrosecond);

// For comparison: the list hidden and shown again, which repaints all of it.
void BM_HideAndShowTheList(benchmark::State& state) {
    Fill();
    QAbstractItemView* view = View();
    PaintedArea painted(view->viewport());
    long long call = 0;
    for (auto _ : state) {
        view->hide();
        view->show();
        QCoreApplication::processEvents();
        ++call;
    }
    state.counters["repainted"] = painted.Share() / static_cast<double>(call);
}
BENCHMARK(BM_HideAndShowTheList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QtUi ui;
    ui.ApplySkin(6); // the program's look, as start-up gives it
    if (!bench::OpenOnMiningTab(ui))
        return 1;
    theUi = &ui;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theUi = nullptr;
    return 0;
}
