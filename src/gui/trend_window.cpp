#include "gui/trend_window.h"

#include "gui/gui_text.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace dalmiro {
namespace {

// The step between ticks of a whole-number axis over `span`: 1, 2 or 5 times a power of ten, about
// a tenth of the span and at least 1 (every rank of a short span has its tick).
double WholeStep(double span) {
    const double rough = std::max(1.0, span / 10);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double multiple : {1.0, 2.0, 5.0}) {
        if (multiple * power >= rough)
            return multiple * power;
    }
    return 10 * power;
}

// An axis over the values of the series drawn against it, with a little room above and below.
QValueAxis* AxisFor(const TrendView& view, bool right, AxisValues values) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const TrendSeries& series : view.series)
        if (series.rightAxis == right)
            for (const auto& value : series.values)
                if (value) {
                    low = std::min(low, *value);
                    high = std::max(high, *value);
                }
    auto* axis = new QValueAxis;
    if (low > high) {
        low = 0;
        high = 1;
    }
    if (values == AxisValues::Whole) {
        // Ranks and counts: ticks on round whole numbers (every whole number for ranks), half a
        // step of room at both ends, and labels without decimals.
        const double step = WholeStep(high - low);
        axis->setRange(std::max(0.0, low - step / 2), high + step / 2);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(step);
        axis->setLabelFormat("%d");
        return axis;
    }
    const double room = std::max((high - low) * 0.15, 0.05);
    axis->setRange(std::max(0.0, low - room), high + room);
    axis->applyNiceNumbers(); // ticks on round values
    axis->setLabelFormat("%.2f");
    return axis;
}

// The time axis under the rows' positions 0, 1, ...: labelled, date over time of day, at the
// first and the last row and evenly between, at most kMaxTimeLabels of them, so that each label
// has the room to show whole.
QCategoryAxis* TimeAxis(const std::vector<Text>& times) {
    constexpr int kMaxTimeLabels = 6;
    auto* axis = new QCategoryAxis;
    const int count = static_cast<int>(times.size());
    // Room at both ends for half a label (a label that would stick out of the axis is not
    // drawn): about a twelfth of the rows' span, and at least half a row.
    const double room = std::max(0.5, (count - 1) / 12.0);
    axis->setRange(-room, count - 1 + room);
    axis->setStartValue(-room);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int labels = std::min(count, kMaxTimeLabels);
    QStringList shown;
    for (int i = 0; i < labels; ++i) {
        const int row = labels == 1 ? 0 : (i * (count - 1) + (labels - 1) / 2) / (labels - 1);
        QString label = FromGbk(times[static_cast<std::size_t>(row)]).toHtmlEscaped();
        if (const qsizetype space = label.indexOf(QLatin1Char(' ')); space >= 0)
            label.replace(space, 1, QStringLiteral("<br>"));
        // The axis keeps one of equal labels: rows recorded in the same second are numbered.
        const QString first = label;
        for (int n = 2; shown.contains(label); ++n)
            label = first + QStringLiteral("（%1）").arg(n);
        shown << label;
        axis->append(label, row);
    }
    return axis;
}
} // namespace

TrendWindow::TrendWindow() {
    setObjectName(QStringLiteral("TrendWindow"));
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("趋势提示"));
    notice_->setAlignment(Qt::AlignCenter);
    chart_ = new QChartView(this);
    chart_->setObjectName(QStringLiteral("趋势图"));
    chart_->setAccessibleName(QStringLiteral("走势图"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(300);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("趋势表"));
    table_->setAccessibleName(QStringLiteral("历史记录"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    layout->addWidget(notice_);
    layout->addWidget(chart_, 3);
    layout->addWidget(table_, 2);
}

void TrendWindow::Show(const TrendView& view) {
    setWindowTitle(FromGbk(view.title));
    const bool empty = !view.notice.empty();
    notice_->setText(FromGbk(view.notice));
    notice_->setAccessibleName(notice_->text());
    notice_->setVisible(empty);
    chart_->setVisible(!empty);
    table_->setVisible(!empty);

    auto* chart = new QChart;
    chart->setTitle(FromGbk(view.title));
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (!empty) {
        QCategoryAxis* times = TimeAxis(view.times);
        chart->addAxis(times, Qt::AlignBottom);
        // The axes go without titles (a short rotated title is elided away on some fonts); each
        // is in the colour of its series, which the legend names, and the view's description
        // says which is which.
        QValueAxis* left = AxisFor(view, false, view.leftAxisValues);
        left->setReverse(view.leftAxisReversed);
        QString axes = QStringLiteral("左轴：") + FromGbk(view.leftAxisTitle);
        chart->addAxis(left, Qt::AlignLeft);
        QValueAxis* right = nullptr;
        if (std::any_of(view.series.begin(), view.series.end(),
                        [](const TrendSeries& s) { return s.rightAxis; })) {
            right = AxisFor(view, true, view.rightAxisValues);
            chart->addAxis(right, Qt::AlignRight);
            axes += QStringLiteral("；右轴：") + FromGbk(view.rightAxisTitle);
        }
        chart_->setAccessibleDescription(axes);
        for (const TrendSeries& data : view.series) {
            QXYSeries* series = nullptr;
            if (data.drawing == TrendDrawing::Points) {
                // Marks over another series' points: a diamond larger than its dots (lightened
                // once the chart has given it its colour).
                auto* points = new QScatterSeries;
                points->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
                points->setMarkerSize(14);
                series = points;
            } else {
                auto* line = new QLineSeries;
                line->setPointsVisible(true);
                series = line;
            }
            series->setName(FromGbk(data.name));
            for (std::size_t i = 0; i < data.values.size(); ++i)
                if (data.values[i])
                    series->append(static_cast<double>(i), *data.values[i]);
            chart->addSeries(series);
            if (auto* points = qobject_cast<QScatterSeries*>(series)) {
                // Outlined and filled lightly, so that the line's own point shows through and
                // the legend still shows the colour.
                const QColor colour = points->color();
                QColor fill = colour;
                fill.setAlpha(70);
                points->setPen(QPen(colour, 2));
                points->setBrush(fill);
            }
            series->attachAxis(times);
            QValueAxis* axis = data.rightAxis && right ? right : left;
            series->attachAxis(axis);
            // Each axis in the colour of its (first) series, so the reader pairs them.
            if (axis->property("coloured").isNull()) {
                axis->setLabelsColor(series->color());
                axis->setProperty("coloured", true);
            }
        }
    }
    // The view takes the new chart and lets go of the one it showed, which goes here.
    const std::unique_ptr<QChart> previous(chart_->chart());
    chart_->setChart(chart);

    table_->clear();
    table_->setColumnCount(static_cast<int>(view.columnTitles.size()));
    QStringList titles;
    for (const Text& title : view.columnTitles)
        titles << FromGbk(title);
    table_->setHorizontalHeaderLabels(titles);
    table_->setRowCount(static_cast<int>(view.rows.size()));
    for (int row = 0; row < static_cast<int>(view.rows.size()); ++row) {
        const auto& cells = view.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            table_->setItem(row, column,
                            new QTableWidgetItem(FromGbk(cells[static_cast<std::size_t>(column)])));
    }
    table_->resizeColumnsToContents();

    show();
    raise();
    activateWindow();
}

} // namespace dalmiro
