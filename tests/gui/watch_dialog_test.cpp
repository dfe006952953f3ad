// The watch dialog on Qt (offscreen): its fields start at the settings given and give back what
// the merchant set, each rule can be turned off, and the interval keeps to its range. Through the
// Ui, the owner is the ranking window, a confirmation answers the settings and a cancel nothing.
#include "gui/watch_dialog.h"

#include "gui/gui_fixture.h"
#include "support/qt_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace dalmiro::test {
namespace {

TEST(WatchDialog, TheFieldsStartAtTheSettingsGivenAndGiveBackWhatWasSet) {
    const struct {
        const char* name;
        WatchSettings initial;
    } cases[] = {
        {"the defaults", WatchSettings{}},
        {"every rule on", {.intervalMinutes = 45, .rule = {5, true, 10}}},
        {"every rule off", {.intervalMinutes = 10, .rule = {0, false, std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatchDialog dialog(nullptr, c.initial);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("定时查询"));
        EXPECT_EQ(dialog.Settings(), c.initial);
        EXPECT_EQ(dialog.WorseThanField()->text().isEmpty(), !c.initial.rule.worseThan);
    }

    WatchDialog dialog(nullptr, WatchSettings{});
    EXPECT_EQ(dialog.IntervalField()->value(), 30);
    EXPECT_EQ(dialog.FallByField()->value(), 3);
    // Turned off: the fall shows "不提醒" at 0, the place is left empty.
    dialog.FallByField()->setValue(0);
    EXPECT_EQ(dialog.FallByField()->text(), QStringLiteral("不提醒"));
    dialog.WorseThanField()->setText(QStringLiteral("12"));
    dialog.LeavesAdsBox()->setChecked(false);
    EXPECT_EQ(dialog.Settings().rule, (WatchRule{0, false, 12}));
    dialog.WorseThanField()->clear();
    EXPECT_EQ(dialog.Settings().rule.worseThan, std::nullopt);
    // The interval keeps to 10 ... 1440 minutes; the place takes digits only.
    dialog.IntervalField()->setValue(5);
    EXPECT_EQ(dialog.Settings().intervalMinutes, 10);
    dialog.IntervalField()->setValue(5000);
    EXPECT_EQ(dialog.Settings().intervalMinutes, 1440);
    dialog.WorseThanField()->clear();
    QTest::keyClicks(dialog.WorseThanField(), QStringLiteral("x-0"));
    EXPECT_EQ(dialog.Settings().rule.worseThan, std::nullopt);
}

using WatchUiTest = GuiFixture;

TEST_F(WatchUiTest, ConfirmingAnswersTheSettingsAndCancellingNothing) {
    ui.OpenWindow(WindowId::Analysis);
    QWidget* owner = nullptr;
    WhenTheDialogShows<WatchDialog>([&](WatchDialog& dialog) {
        owner = dialog.parentWidget();
        dialog.IntervalField()->setValue(15);
        dialog.WorseThanField()->setText(QStringLiteral("8"));
        dialog.ConfirmButton()->click();
    });
    const std::optional<WatchSettings> confirmed = ui.AskWatch(WindowId::Analysis, {});
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_EQ(*confirmed, (WatchSettings{.intervalMinutes = 15, .rule = {3, true, 8}}));
    EXPECT_EQ(owner, ui.WindowWidget(WindowId::Analysis));

    WhenTheDialogShows<WatchDialog>([](WatchDialog& dialog) {
        dialog.IntervalField()->setValue(20);
        dialog.findChild<QPushButton*>(QStringLiteral("取消"))->click();
    });
    EXPECT_FALSE(ui.AskWatch(WindowId::Analysis, {}).has_value());
}

} // namespace
} // namespace dalmiro::test
