// The loads of the tab "直通车分析" as runs: a second press while one goes is told so in one line
// and loads nothing twice; closing MainWindow while one goes ends it at its next item and quits.
#include "support/back_office_fixture.h"

#include "app/runs.h"

#include <functional>
#include <optional>
#include <ostream>

namespace dalmiro::test {
namespace {

// One of the three loads: its button, its run, how to get to the moment it can be pressed, and
// what it has taken in.
struct Load {
    const char* name;
    ControlId button;
    RunKind run;
    std::function<void(BackOfficeTest&)> arrange;
    // The rows (combo items, list rows) the load wrote, and the number it should end with.
    std::function<std::size_t(BackOfficeTest&)> rows;
    std::function<std::size_t(BackOfficeTest&)> expectedRows;
    // How many items the load took into the program state; none for a load that keeps its
    // items only in the rows of a window that closes with MainWindow.
    std::function<std::optional<int>(BackOfficeTest&)> taken;
};

void PrintTo(const Load& load, std::ostream* out) {
    *out << load.name;
}

void SignedInOnTheTab(BackOfficeTest& t) {
    t.SignIn();
    t.SwitchTab(kCampaignTab);
}
void CampaignPicked(BackOfficeTest& t) {
    SignedInOnTheTab(t);
    t.Click(kGetCampaignsButton);
    t.PickCampaign(0);
}
void ItemPicked(BackOfficeTest& t) {
    CampaignPicked(t);
    t.Click(kGetItemsButton);
    t.PickItem(0);
}

const Load kLoads[] = {
    {"Campaigns", kGetCampaignsButton, RunKind::CampaignLoad, SignedInOnTheTab,
     [](BackOfficeTest& t) { return t.ComboItems(kCampaignCombo).size(); },
     [](BackOfficeTest& t) { return t.server.Data().Campaigns().size(); },
     [](BackOfficeTest& t) { return t.state.platform.campaignIds.Size(); }},
    {"Items", kGetItemsButton, RunKind::ItemLoad, CampaignPicked,
     [](BackOfficeTest& t) { return t.ComboItems(kItemCombo).size(); },
     [](BackOfficeTest& t) { return t.server.Data().Campaigns()[0].items.size(); },
     [](BackOfficeTest& t) { return t.state.platform.adGroupIds.Size(); }},
    {"Keywords", kGetKeywordsButton, RunKind::KeywordLoad, ItemPicked,
     [](BackOfficeTest& t) { return t.RankRows().size(); },
     [](BackOfficeTest& t) { return t.server.Data().Campaigns()[0].items[0].keywords.size(); },
     [](BackOfficeTest&) { return std::optional<int>(); }},
};

class LoadRunsTest : public BackOfficeTest, public ::testing::WithParamInterface<Load> {};

TEST_P(LoadRunsTest, ASecondPressWhileItGoesIsToldSoInOneLineAndLoadsNothingTwice) {
    const Load& load = GetParam();
    load.arrange(*this);
    ui.CloseWindow(WindowId::Analysis);
    ASSERT_TRUE(ui.Messages().empty());
    // Pressed again once the first item is in.
    ui.QueueAfterEvents(1, [&] { Click(load.button); });
    Click(load.button);
    EXPECT_EQ(ui.QueuedActionCount(), 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{GbkToUtf8(BusyLine({load.run, false}))});
    EXPECT_EQ(load.rows(*this), load.expectedRows(*this));
    EXPECT_TRUE(state.runs.Going().empty());
    // Keyword rows are numbered once through, not twice interleaved.
    const auto rows = RankRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][rank_columns::kNumber], std::to_string(i + 1));

    // Over, it runs again.
    Click(load.button);
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(load.rows(*this), load.expectedRows(*this));
}

TEST_P(LoadRunsTest, ClosingMainWindowEndsItAtItsNextItemAndQuits) {
    const Load& load = GetParam();
    load.arrange(*this);
    ASSERT_GE(load.expectedRows(*this), 3u);
    ui.QueueAfterEvents(2, [&] { ui.CloseWindow(WindowId::Main); });
    Click(load.button);
    if (const std::optional<int> taken = load.taken(*this)) {
        EXPECT_EQ(*taken, 2);
    }
    EXPECT_EQ(process.Quits(), 1);
    EXPECT_TRUE(state.runs.Going().empty());
    EXPECT_TRUE(ui.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadRunsTest, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<Load>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace dalmiro::test
