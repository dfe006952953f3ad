// The batch-bid dialog on Qt (offscreen): the preview follows every edit of the rule and its
// bounds, rows that would not change are greyed and say why, and the confirming button names how
// many bids change and is disabled while none would. Through the Ui, the owner is the ranking
// window, a confirmation answers the rule and a cancel answers nothing.
#include "gui/batch_bid_dialog.h"

#include "app/ranking_window_controls.h"
#include "gui/gui_fixture.h"
#include "support/qt_wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace dalmiro::test {
namespace {

// Four selected rows: graded "很好" at 0.35 元, "一般" at 1.2 元, without grade at 0.5 元, and an
// imported keyword without id or bid.
std::vector<BidRuleRow> Rows() {
    return {{Gbk("连衣裙"), "101", 35, Gbk("很好")},
            {Gbk("半身裙"), "102", 120, Gbk("一般")},
            {Gbk("外套"), "103", 50, ""},
            {Gbk("风衣"), "", std::nullopt, ""}};
}

QString Cell(const BatchBidDialog& dialog, int row, int column) {
    const QTableWidgetItem* item = dialog.Preview()->item(row, column);
    return item == nullptr ? QString() : item->text();
}

QStringList Column(const BatchBidDialog& dialog, int column) {
    QStringList texts;
    for (int row = 0; row < dialog.Preview()->rowCount(); ++row)
        texts << Cell(dialog, row, column);
    return texts;
}

bool Greyed(const BatchBidDialog& dialog, int row) {
    return dialog.Preview()->item(row, 3)->foreground().color() !=
           dialog.palette().color(QPalette::Text);
}

TEST(BatchBidDialog, ThePreviewFollowsTheRuleAndTheButtonSaysWhatWillHappen) {
    const std::vector<BidRuleRow> rows = Rows();
    BatchBidDialog dialog(nullptr, rows, BidRule{});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("批量出价"));
    ASSERT_EQ(dialog.Preview()->rowCount(), 4);
    EXPECT_EQ(Column(dialog, 0), (QStringList{"连衣裙", "半身裙", "外套", "风衣"}));
    EXPECT_EQ(Column(dialog, 1), (QStringList{"0.35元", "1.2元", "0.5元", "—"}));
    // A change of 0 % changes nothing.
    EXPECT_EQ(Column(dialog, 3), (QStringList{"不变", "不变", "不变", "无关键词ID，不变"}));
    EXPECT_EQ(dialog.ConfirmButton()->text(), QStringLiteral("没有要更新的出价"));
    EXPECT_FALSE(dialog.ConfirmButton()->isEnabled());

    dialog.WayField(BidWay::ByPercent)->setValue(10);
    EXPECT_EQ(Column(dialog, 2), (QStringList{"0.39元", "1.32元", "0.55元", ""}));
    EXPECT_EQ(Column(dialog, 3),
              (QStringList{"+0.04元", "+0.12元", "+0.05元", "无关键词ID，不变"}));
    EXPECT_EQ(dialog.ConfirmButton()->text(), QStringLiteral("更新 3 个关键词的出价"));
    EXPECT_TRUE(dialog.ConfirmButton()->isEnabled());
    EXPECT_FALSE(Greyed(dialog, 0));
    EXPECT_TRUE(Greyed(dialog, 3));

    // By grade: only the graded rows whose grade has a change.
    dialog.WayButton(BidWay::ByGrade)->click();
    dialog.GradeField(0)->setValue(20); // "很好"
    EXPECT_EQ(Column(dialog, 3),
              (QStringList{"+0.07元", "不变", "无类型，不变", "无关键词ID，不变"}));
    EXPECT_EQ(dialog.ConfirmButton()->text(), QStringLiteral("更新 1 个关键词的出价"));
    EXPECT_TRUE(Greyed(dialog, 1));
    EXPECT_TRUE(Greyed(dialog, 2));
    EXPECT_FALSE(dialog.WayField(BidWay::ByPercent)->isEnabled());
    EXPECT_TRUE(dialog.GradeField(0)->isEnabled());

    // Set to one bid, with the highest bid below it.
    dialog.WayButton(BidWay::SetTo)->click();
    dialog.WayField(BidWay::SetTo)->setValue(0.8);
    dialog.HighestField()->setValue(0.6);
    EXPECT_EQ(Column(dialog, 2), (QStringList{"0.6元", "0.6元", "0.6元", ""}));
    EXPECT_EQ(dialog.ConfirmButton()->text(), QStringLiteral("更新 3 个关键词的出价"));

    // The lowest above the highest: nothing would change, and the dialog says why.
    EXPECT_TRUE(dialog.BoundsNotice()->isHidden());
    dialog.LowestField()->setValue(0.7);
    EXPECT_FALSE(dialog.BoundsNotice()->isHidden());
    EXPECT_EQ(dialog.BoundsNotice()->text(), QStringLiteral("最低出价不能高于最高出价。"));
    EXPECT_FALSE(dialog.ConfirmButton()->isEnabled());

    dialog.LowestField()->setValue(0.55);
    const BidRule rule = dialog.Rule();
    EXPECT_EQ(rule.way, BidWay::SetTo);
    EXPECT_EQ(rule.amountFen, 80);
    EXPECT_EQ(rule.lowestFen, 55);
    EXPECT_EQ(rule.highestFen, 60);
    EXPECT_EQ(rule.gradeHundredths[0], 2000);
}

TEST(BatchBidDialog, TheFieldsKeepToTheRangesTheRuleTakes) {
    const std::vector<BidRuleRow> rows = Rows();
    const BidRule initial{
        .way = BidWay::ByYuan, .amountFen = -15, .lowestFen = 10, .highestFen = 500};
    BatchBidDialog dialog(nullptr, rows, initial);
    // It opens on the rule it is given.
    EXPECT_TRUE(dialog.WayButton(BidWay::ByYuan)->isChecked());
    EXPECT_EQ(dialog.Rule(), initial);
    EXPECT_EQ(Column(dialog, 2), (QStringList{"0.2元", "1.05元", "0.35元", ""}));

    dialog.LowestField()->setValue(0);
    dialog.HighestField()->setValue(1000);
    dialog.WayField(BidWay::ByPercent)->setValue(-500);
    EXPECT_EQ(dialog.Rule().lowestFen, kLowestBidFen);
    EXPECT_EQ(dialog.Rule().highestFen, kHighestBidFen);
    dialog.WayButton(BidWay::ByPercent)->click();
    EXPECT_EQ(dialog.Rule().percentHundredths, -100 * kPercentScale);
}

using BatchBidUiTest = GuiFixture;

TEST_F(BatchBidUiTest, ConfirmingAnswersTheRuleAndCancellingNothing) {
    ui.OpenWindow(WindowId::Analysis);
    const std::vector<BidRuleRow> rows = Rows();
    QWidget* owner = nullptr;
    WhenTheDialogShows<BatchBidDialog>([&](BatchBidDialog& dialog) {
        owner = dialog.parentWidget();
        dialog.WayField(BidWay::ByPercent)->setValue(-20);
        dialog.ConfirmButton()->click();
    });
    const std::optional<BidRule> confirmed = ui.AskBatchBid(WindowId::Analysis, rows, BidRule{});
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_EQ(confirmed->way, BidWay::ByPercent);
    EXPECT_EQ(confirmed->percentHundredths, -2000);
    EXPECT_EQ(owner, ui.WindowWidget(WindowId::Analysis));

    WhenTheDialogShows<BatchBidDialog>([](BatchBidDialog& dialog) {
        dialog.WayField(BidWay::ByPercent)->setValue(-20);
        dialog.findChild<QPushButton*>(QStringLiteral("取消"))->click();
    });
    EXPECT_FALSE(ui.AskBatchBid(WindowId::Analysis, rows, BidRule{}).has_value());
}

} // namespace
} // namespace dalmiro::test
