// The progress bar on the real widget: a maximum of 0 shows an empty bar, not Qt's busy animation.
#include "app/main_window_controls.h"
#include "gui/progress_bar.h"
#include "gui_fixture.h"

#include <QImage>
#include <QProgressBar>

namespace dalmiro::test {
namespace {

using ProgressBarTest = GuiFixture;

TEST_F(ProgressBarTest, EmptyBarIsNoBusyAnimation) {
    ui.OpenWindow(WindowId::Main);
    const ControlId fetch = main_window::kFetchProgress;
    auto* bar = qobject_cast<ProgressBar*>(ui.ControlWidget(fetch));
    ASSERT_NE(bar, nullptr);
    ui.SetProgressMaximum(fetch, 0);
    ui.SetProgressPosition(fetch, 0);
    EXPECT_EQ(ui.ProgressMaximum(fetch), 0);
    EXPECT_EQ(ui.ProgressPosition(fetch), 0);
    // Qt animates a bar whose range is empty; this one has a range and stands at its start.
    EXPECT_LT(bar->minimum(), bar->maximum());
    EXPECT_EQ(bar->value(), bar->minimum());
    // It looks exactly like a bar at 0 of 100, whatever the style paints.
    QProgressBar reference(bar->parentWidget());
    reference.setGeometry(bar->geometry());
    reference.setTextVisible(false);
    reference.setRange(0, 100);
    reference.setValue(0);
    EXPECT_EQ(bar->grab().toImage(), reference.grab().toImage());
    // And it fills as soon as it has a maximum again.
    ui.SetProgressMaximum(fetch, 4);
    ui.SetProgressPosition(fetch, 2);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_NE(bar->grab().toImage(), reference.grab().toImage());
}

} // namespace
} // namespace dalmiro::test
