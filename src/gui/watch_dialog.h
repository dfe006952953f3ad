#pragma once
// The watch dialog ("定时查询"): the interval in minutes and the alert rule (falls by K places,
// leaves the ads, ranks worse than place P, each of which may be off).
#include "app/watch_rule.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dalmiro {

class WatchDialog final : public QDialog {
    Q_OBJECT

  public:
    WatchDialog(QWidget* owner, const WatchSettings& initial);

    // The settings as the fields give them now.
    WatchSettings Settings() const;

    // The widgets, for tests and screenshots (also by object name: "间隔", "下降名次",
    // "跌出广告位", "差于名次", "开始定时").
    QSpinBox* IntervalField() const { return interval_; }
    QSpinBox* FallByField() const { return fallBy_; }
    QCheckBox* LeavesAdsBox() const { return leavesAds_; }
    QLineEdit* WorseThanField() const { return worseThan_; }
    QPushButton* ConfirmButton() const { return confirm_; }

  private:
    QSpinBox* interval_ = nullptr;
    QSpinBox* fallBy_ = nullptr;
    QCheckBox* leavesAds_ = nullptr;
    QLineEdit* worseThan_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

} // namespace dalmiro
