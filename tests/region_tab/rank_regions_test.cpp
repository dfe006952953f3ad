// "省份处理" and "城市处理" through the in-memory windows and the program's binding table: the rows
// they append to the region list, a second click while a count goes, a stop, and the list's
// popup menu.
#include "app/main_window_controls.h"
#include "app/runs.h"
#include "region_tab/region_counts.h"
#include "support/app_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

namespace mw = main_window;
using Rows = std::vector<std::vector<Text>>;

// A row of the region list as it shows: 序号, 城市 (UTF-8 here), 热度.
std::vector<Text> Row(int number, std::string_view name, int count) {
    return {std::to_string(number), Gbk(name), std::to_string(count)};
}

// The 32 province rows in list order, all counted 0 but those named.
Rows ProvinceRowsWith(const std::vector<std::pair<std::string_view, int>>& counted) {
    Rows rows;
    for (std::size_t i = 0; i < kProvinceNames.size(); ++i) {
        int count = 0;
        for (const auto& [name, n] : counted) {
            if (name == kProvinceNames[i])
                count = n;
        }
        rows.push_back(Row(static_cast<int>(i) + 1, kProvinceNames[i], count));
    }
    return rows;
}

// `lines` distinct lines "城<letters>市" joined by CR LF: no line occurs inside the others or
// across two of them, so each gives a row (k, line, 1).
Text DistinctLines(int lines, Rows* expected) {
    Text paste;
    for (int k = 1; k <= lines; ++k) {
        std::string letters;
        for (int rest = k; rest > 0; rest /= 26)
            letters += static_cast<char>('a' + rest % 26);
        const Text line = Gbk("城") + letters + Gbk("市");
        paste += line;
        paste += "\r\n";
        expected->push_back({std::to_string(k), line, "1"});
    }
    return paste;
}

// Runs `action` at the first moment events run while `condition` holds.
void When(test::MemoryUi& ui, std::function<bool()> condition, std::function<void()> action) {
    ui.Post([&ui, condition, action] {
        if (condition())
            action();
        else
            When(ui, condition, action);
    });
}

class RankRegionsTest : public testing::Test {
  protected:
    void Paste(std::string_view utf8) { app.ui.SetText(mw::kRegionText, Gbk(utf8)); }
    bool Click(ControlId button) { return app.ui.Fire(button, EventKind::Clicked); }
    Rows ListRows() { return app.ui.ListRows(mw::kRegionList); }

    test::AppHarness app;
};

TEST(RankRegions, ProvinceButtonCountsTheThirtyTwoNamesInListOrder) {
    struct Case {
        const char* paste;
        std::vector<std::pair<std::string_view, int>> counted;
    };
    const Case cases[] = {
        {"北京北京上海", {{"北京", 2}, {"上海", 1}}},
        {"北京市", {{"北京", 1}}},
        // Every line of an address list counts, in the whole text.
        {"浙江省杭州市\r\n浙江省宁波市\r\n江苏省南京市\r\n", {{"浙江", 2}, {"江苏", 1}}},
        // 天津 and 西藏 are not in the list.
        {"天津市\r\n西藏拉萨", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.ui.SetText(mw::kRegionText, Gbk(c.paste));
        EXPECT_TRUE(fresh.ui.Fire(mw::kProvinceButton, EventKind::Clicked));
        EXPECT_EQ(fresh.ui.ListRows(mw::kRegionList), ProvinceRowsWith(c.counted)) << c.paste;
        EXPECT_TRUE(fresh.ui.Messages().empty()) << c.paste;
        EXPECT_EQ(fresh.ui.GetText(mw::kRegionText), Gbk(c.paste)) << "the paste stays as it was";
    }
}

TEST(RankRegions, CityButtonGivesOneRowPerNewLineNumberedByItsLine) {
    struct Case {
        const char* what;
        const char* paste;
        Rows rows;
    };
    const Case cases[] = {
        {"repeated line", "杭州\r\n杭州\r\n上海", {Row(1, "杭州", 2), Row(3, "上海", 1)}},
        {"digits removed first", "杭州12\r\n杭州34", {Row(1, "杭州", 2)}},
        {"a line of digits only", "-12", {}},
        {"a name inside an earlier one", "北京市\r\n北京", {Row(1, "北京市", 1)}},
        {"a name straddling two earlier ones",
         "杭州\r\n上海\r\n州上",
         {Row(1, "杭州", 1), Row(2, "上海", 1)}},
        {"empty lines leave gaps",
         "杭州\r\n\r\n123\r\n上海\r\n",
         {Row(1, "杭州", 1), Row(4, "上海", 1)}},
        {"letter case ignored in the count only",
         "Ab\r\nab\r\nAB",
         {Row(1, "Ab", 3), Row(2, "ab", 3), Row(3, "AB", 3)}},
        {"an empty box", "", {}},
    };
    for (const Case& c : cases) {
        test::AppHarness fresh;
        fresh.ui.SetText(mw::kRegionText, Gbk(c.paste));
        EXPECT_TRUE(fresh.ui.Fire(mw::kCityButton, EventKind::Clicked));
        EXPECT_EQ(fresh.ui.ListRows(mw::kRegionList), c.rows) << c.what;
        EXPECT_TRUE(fresh.ui.Messages().empty()) << c.what;
    }
}

TEST_F(RankRegionsTest, EachClickAppendsBelowTheRowsAlreadyThere) {
    app.ui.AddListRow(mw::kRegionList, Row(7, "杭州", 9));
    Paste("北京北京上海");
    ASSERT_TRUE(Click(mw::kProvinceButton));
    ASSERT_TRUE(Click(mw::kProvinceButton));
    ASSERT_TRUE(Click(mw::kCityButton));

    Rows expected{Row(7, "杭州", 9)};
    for (int click = 0; click < 2; ++click) {
        for (const auto& row : ProvinceRowsWith({{"北京", 2}, {"上海", 1}}))
            expected.push_back(row);
    }
    expected.push_back(Row(1, "北京北京上海", 1));
    EXPECT_EQ(ListRows(), expected);
}

TEST(RankRegions, AClickWhileACountGoesIsRefusedAndLeavesItsRowsWhole) {
    struct Case {
        ControlId button;
        RunKind run;
        Text paste;
        Rows rows;
    };
    Rows distinct;
    const Text lines = DistinctLines(2500, &distinct);
    const Case cases[] = {
        {mw::kCityButton, RunKind::CityCount, lines, distinct},
        {mw::kProvinceButton, RunKind::ProvinceCount, Gbk("北京北京上海"),
         ProvinceRowsWith({{"北京", 2}, {"上海", 1}})},
    };
    for (const Case& c : cases) {
        test::AppHarness fresh;
        const auto rows = [&fresh] { return fresh.ui.ListRows(mw::kRegionList); };
        const auto click = [&fresh](ControlId button) {
            return fresh.ui.Fire(button, EventKind::Clicked);
        };
        fresh.ui.SetText(mw::kRegionText, c.paste);
        int shownWhenClicked = -1;
        // Once the first rows show, the merchant clicks both buttons again and pastes other text.
        When(
            fresh.ui, [&] { return !rows().empty(); },
            [&] {
                shownWhenClicked = static_cast<int>(rows().size());
                EXPECT_TRUE(click(mw::kCityButton));
                EXPECT_TRUE(click(mw::kProvinceButton));
                fresh.ui.SetText(mw::kRegionText, Gbk("上海"));
            });

        ASSERT_TRUE(click(c.button));

        const std::string what(c.button.name);
        EXPECT_GT(shownWhenClicked, 0) << what;
        EXPECT_LT(shownWhenClicked, static_cast<int>(c.rows.size()))
            << what << ": events ran only once every row was shown";
        // The count went on with the text it read at its click, and nothing came between its
        // rows.
        EXPECT_EQ(rows(), c.rows) << what;
        const auto messages = fresh.ui.Messages();
        ASSERT_EQ(messages.size(), 2u) << what;
        for (const auto& message : messages) {
            EXPECT_EQ(message.text, BusyLine({c.run, false})) << what;
            EXPECT_EQ(message.caption, Gbk("信息：")) << what;
        }
        // Once it has ended, the next click counts.
        EXPECT_TRUE(fresh.state.runs.Going().empty()) << what;
        ASSERT_TRUE(click(mw::kCityButton));
        EXPECT_EQ(rows().back(), Row(1, "上海", 1)) << what;
    }
}

TEST_F(RankRegionsTest, AStoppedCountEndsAtItsNextBatch) {
    Rows expected;
    app.ui.SetText(mw::kRegionText, DistinctLines(2500, &expected));
    // The program is closing: every run is asked to stop.
    When(
        app.ui, [this] { return !ListRows().empty(); }, [this] { app.state.runs.StopAll(); });

    ASSERT_TRUE(Click(mw::kCityButton));

    const Rows shown = ListRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), expected.size());
    EXPECT_EQ(shown, Rows(expected.begin(), expected.begin() + static_cast<long>(shown.size())));
    EXPECT_TRUE(app.state.runs.Going().empty());
}

TEST_F(RankRegionsTest, RightClickOnTheListPopsUpItsCopyMenu) {
    app.ui.AddListRow(mw::kRegionList, Row(1, "北京", 2));
    ASSERT_TRUE(app.ui.Fire(mw::kRegionList, EventKind::ItemRightClicked, {.row = 0}));
    const auto popups = app.ui.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, mw::kRegionPopup.caption);
}

} // namespace
} // namespace dalmiro
