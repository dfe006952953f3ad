// The small commands of the ranking list: "复制关键词" and the double click, "清空数据" and
// "使用说明", through the binding table.
#include "ranking_window/analysis_fixture.h"

#include "ranking_window/ranking_texts.h"

#include <functional>

namespace dalmiro::test {
namespace {

namespace texts = ranking_texts;
using ranking_window::kClearMenu;
using ranking_window::kCopyKeywordMenu;
using ranking_window::kHelpMenu;

using RankListTest = AnalysisTest;

// Both ways of copying run through one table: each case selects its row and fires its trigger,
// then expects the clipboard to hold that row's keyword cell and exactly one new balloon tip on
// the analysis window's balloon control, carrying the copied text.
TEST_F(RankListTest, CopyingPutsTheSelectedKeywordOnTheClipboard) {
    // The menu ignores the row it is handed and copies the selected row; the double click passes
    // the row in its event instead.
    const auto copyMenu = [this](int) { ui.SelectMenu(kCopyKeywordMenu); };
    const auto doubleClick = [this](int row) {
        ui.Fire(kRankList, EventKind::DoubleClicked, {.row = row});
    };
    const struct {
        const char* name;
        std::function<void(int)> copy;
        int row;
    } cases[] = {
        {"复制关键词", copyMenu, 2},
        {"a double click", doubleClick, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.SelectListRows(kRankList, {c.row});
        // Tips from the first case stay in the list, so the count taken before the trigger lets
        // each case check only its own tip.
        const std::size_t tips = ui.BalloonTips().size();
        c.copy(c.row);
        EXPECT_EQ(ui.ClipboardText(), Cell(c.row, rank_columns::kKeyword));
        ASSERT_EQ(ui.BalloonTips().size(), tips + 1);
        EXPECT_EQ(ui.BalloonTips().back().window, WindowId::Analysis);
        EXPECT_EQ(ui.BalloonTips().back().control, ranking_window::kBalloon.name);
        EXPECT_EQ(GbkToUtf8(ui.BalloonTips().back().text), texts::kKeywordCopied);
    }
    // Neither way of copying opens a message box.
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RankListTest, CopyingWithoutASelectedRowSaysSoAndLeavesTheClipboard) {
    ui.SetClipboardText("before");
    ui.SelectListRows(kRankList, {});
    ui.SelectMenu(kCopyKeywordMenu);
    // Row -1 is a double click on no row; it tells the same line as the menu, so two identical
    // messages are expected and the clipboard keeps "before".
    ui.Fire(kRankList, EventKind::DoubleClicked, {.row = -1});
    EXPECT_EQ(ui.ClipboardText(), "before");
    EXPECT_EQ(MessageTexts(), std::vector<std::string>(2, std::string(texts::kPickKeywordToCopy)));
    EXPECT_TRUE(ui.BalloonTips().empty());
}

TEST_F(RankListTest, TheHelpShowsItsSevenLines) {
    ui.SelectMenu(kHelpMenu);
    ASSERT_EQ(ui.Messages().size(), 1u);
    const ShownMessage help = ui.Messages()[0];
    // The lines are joined by CRLF with no break after the last, and the GBK text is compared
    // after conversion to UTF-8.
    EXPECT_EQ(GbkToUtf8(help.text), "1、展现数、点击率、转化率均为过去7天平均数值\r\n"
                                    "2、增量、增长率表示关键词的变化趋势\r\n"
                                    "3、差词：倍数小于0.5\r\n"
                                    "4、一般：倍数小于1\r\n"
                                    "5、好词：倍数小于5\r\n"
                                    "6、高级词：倍数小于10\r\n"
                                    "7、神祠：倍数大于10");
    EXPECT_EQ(GbkToUtf8(help.caption), "软件数据说明");
    EXPECT_EQ(help.buttons, MessageButtons::Ok);
    EXPECT_EQ(help.icon, MessageIcon::None);
    // No owner window is given for this message.
    EXPECT_EQ(help.owner, std::nullopt);
}

TEST_F(RankListTest, ClearingRemovesTheRowsAndTheirColours) {
    Answer(0, {ItemId()}, RatioWeek(4, 1)); // "很好": blue
    RunAnalysis();
    ASSERT_EQ(GradeColour(0), colours::kBlue);
    ui.SelectMenu(kClearMenu);
    EXPECT_EQ(ui.ListRowCount(kRankList), 0);
    // A row added after the clear must come back uncoloured, so the blue did not stay attached to
    // row 0 of the list.
    ui.AddListRow(kRankList, {"1", Gbk("连衣裙")});
    EXPECT_EQ(GradeColour(0), std::nullopt) << "a list never coloured";
}

TEST_F(RankListTest, ClearingIsRefusedWhileTheKeywordsLoad) {
    ui.CloseWindow(WindowId::Analysis);
    // The clear is fired from inside the keyword load once two rows exist; it is refused, all
    // seven rows still arrive, and the only message is the busy line for the keyword load.
    ui.RunWhen([this] { return ui.ListRowCount(kRankList) >= 2; },
               [this] { ui.SelectMenu(kClearMenu); });
    Click(kGetKeywordsButton);
    EXPECT_EQ(ui.ListRowCount(kRankList), 7);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{GbkToUtf8(BusyLine({RunKind::KeywordLoad, false}))});
}

} // namespace
} // namespace dalmiro::test
