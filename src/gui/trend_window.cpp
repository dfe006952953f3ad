#include "gui/trend_window.h"

#include "gui/gui_text.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace dalmiro {
namespace {

// An axis over the values of the series drawn against it, with a little room above and below.
QValueAxis* AxisFor(const TrendView& view, bool right, bool wholeNumbers) {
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
    const double room = std::max((high - low) * 0.15, wholeNumbers ? 1.0 : 0.05);
    low = wholeNumbers ? std::max(0.0, std::floor(low - room)) : std::max(0.0, low - room);
    high = wholeNumbers ? std::ceil(high + room) : high + room;
    axis->setRange(low, high);
    axis->setLabelFormat(wholeNumbers ? "%d" : "%.2f");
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
        auto* times = new QBarCategoryAxis;
        for (const Text& time : view.times)
            times->append(FromGbk(time));
        if (view.times.size() > 4)
            times->setLabelsAngle(-45);
        chart->addAxis(times, Qt::AlignBottom);
        QValueAxis* left = AxisFor(view, false, view.leftAxisReversed);
        left->setTitleText(FromGbk(view.leftAxisTitle));
        left->setReverse(view.leftAxisReversed);
        chart->addAxis(left, Qt::AlignLeft);
        QValueAxis* right = nullptr;
        if (std::any_of(view.series.begin(), view.series.end(),
                        [](const TrendSeries& s) { return s.rightAxis; })) {
            right = AxisFor(view, true, false);
            right->setTitleText(FromGbk(view.rightAxisTitle));
            chart->addAxis(right, Qt::AlignRight);
        }
        for (const TrendSeries& data : view.series) {
            auto* series = new QLineSeries;
            series->setName(FromGbk(data.name));
            series->setPointsVisible(true);
            for (std::size_t i = 0; i < data.values.size(); ++i)
                if (data.values[i])
                    series->append(static_cast<double>(i), *data.values[i]);
            chart->addSeries(series);
            series->attachAxis(times);
            series->attachAxis(data.rightAxis && right ? right : left);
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
