// A run's rows reach the list whole and in order, however they were batched.
#include "mining_tab/list_feed.h"

#include "app/main_window_controls.h"
#include "support/memory_ui.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

constexpr ControlId kList = main_window::kMiningList;

std::vector<std::vector<Text>> Rows(std::initializer_list<const char*> keywords) {
    std::vector<std::vector<Text>> rows;
    for (const char* keyword : keywords)
        rows.push_back({"", keyword});
    return rows;
}

TEST(ListFeed, EveryRowArrivesInOrderTheFirstAtOnceTheRestByTheFlushAtTheLatest) {
    test::MemoryUi ui;
    ui.AddListRow(kList, {"", "before"});
    {
        ListFeed feed(ui, kList);
        feed.Add(Rows({"a", "b"}));
        EXPECT_EQ(ui.ListRowCount(kList), 3) << "the first rows show at once";
        feed.Add({});
        feed.Add(Rows({"c"}));
        feed.Add(Rows({"d", "e"}));
        feed.Flush();
        EXPECT_EQ(ui.ListColumnTexts(kList, 1),
                  (std::vector<Text>{"before", "a", "b", "c", "d", "e"}));
        feed.Add(Rows({"f"}));
    } // rows still waiting are appended when the feed goes
    EXPECT_EQ(ui.ListColumnTexts(kList, 1),
              (std::vector<Text>{"before", "a", "b", "c", "d", "e", "f"}));
}

} // namespace
} // namespace dalmiro
