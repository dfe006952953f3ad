#pragma once
// The trend window: a chart of one keyword's recorded figures over time (Qt Charts) above the
// table of its recorded rows, drawn from a TrendView; or, for a keyword never recorded, only the
// view's notice line. One window, shown again with each new view.
#include "app/trend_view.h"

#include <QWidget>

class QLabel;
class QTableWidget;

class QChartView;

namespace dalmiro {

class TrendWindow : public QWidget {
  public:
    TrendWindow();

    void Show(const TrendView& view);

    // The widgets, by object name too ("趋势图", "趋势表", "趋势提示"), for tests.
    QChartView* Chart() const { return chart_; }
    QTableWidget* Table() const { return table_; }
    QLabel* Notice() const { return notice_; }

  private:
    QLabel* notice_ = nullptr;
    QChartView* chart_ = nullptr;
    QTableWidget* table_ = nullptr;
};

} // namespace dalmiro
