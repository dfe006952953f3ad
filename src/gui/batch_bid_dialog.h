#pragma once
// The batch-bid dialog ("批量出价"): one rule in one of four ways, the lowest and highest bid, and
// a preview of the selected rows that follows every edit. The rows come with the dialog and the
// preview is app's (app/batch_bid_rule.h), so the dialog shows exactly what the command will send.
// Rows that would not change are greyed and say why; the confirming button names how many bids
// change ("更新 12 个关键词的出价") and is disabled while none would or the bounds are reversed.
#include "app/batch_bid_rule.h"

#include <QDialog>

#include <array>
#include <span>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace dalmiro {

class BatchBidDialog final : public QDialog {
    Q_OBJECT

  public:
    BatchBidDialog(QWidget* owner, std::span<const BidRuleRow> rows, const BidRule& initial);

    // The rule as the fields give it now.
    BidRule Rule() const;

    // The widgets, for tests and screenshots (also by object name: "方式_统一设为",
    // "金额_统一设为", "类型_很好", "最低出价", "最高出价", "预览", "确定", ...).
    QAbstractButton* WayButton(BidWay way) const;
    // The field of a way (the grade rule has one per grade: see GradeField).
    QDoubleSpinBox* WayField(BidWay way) const;
    QDoubleSpinBox* GradeField(std::size_t grade) const { return gradeFields_[grade]; }
    QDoubleSpinBox* LowestField() const { return lowest_; }
    QDoubleSpinBox* HighestField() const { return highest_; }
    QTableWidget* Preview() const { return preview_; }
    QPushButton* ConfirmButton() const { return confirm_; }
    QLabel* BoundsNotice() const { return boundsNotice_; }

  private:
    void Refresh();

    std::vector<BidRuleRow> rows_;
    QButtonGroup* ways_ = nullptr;
    std::array<QDoubleSpinBox*, 3> wayFields_{}; // SetTo, ByYuan, ByPercent
    std::array<QDoubleSpinBox*, kRuleGradeCount> gradeFields_{};
    QDoubleSpinBox* lowest_ = nullptr;
    QDoubleSpinBox* highest_ = nullptr;
    QLabel* boundsNotice_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

} // namespace dalmiro
