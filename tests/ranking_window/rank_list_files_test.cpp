// "导入关键词" and "导出关键词" of the ranking window through the binding table: the round trip,
// the import's line rules, its dialog, and what stays when the import cannot go ahead.
#include "support/list_commands_fixture.h"

namespace dalmiro::test {
namespace {

namespace kc = rw::rank_columns;

class RankKeywordFilesTest : public ListCommandsTest {
  protected:
    void Import(const std::optional<std::string>& answer) {
        h.ui.ScriptFileAnswer(answer);
        h.ui.SelectMenu(rw::kImportKeywordsMenu);
    }
};

TEST_F(RankKeywordFilesTest, AnExportedListImportsBackNumberedFromOne) {
    Strings row(kc::kCount);
    row[kc::kNumber] = "7";
    row[kc::kKeyword] = "连衣裙";
    row[kc::kBid] = "0.35元";
    row[kc::kKeywordId] = "9001";
    Fill(rw::kRankList, {row, {"3", "半身裙 夏"}, {"9", "A&B"}});
    h.ui.SetCellColour(rw::kRankList, 0, kc::kGrade, colours::kRed, std::nullopt);
    h.ui.SelectMenu(rw::kExportKeywordsMenu);
    h.ui.ListClear(rw::kRankList);
    Fill(rw::kRankList, {{"1", "换掉的"}});

    Import(folder.Path("导出关键词.txt"));

    // Only the number and the keyword: the figures, the keyword id and the colours are gone.
    EXPECT_EQ(Rows(rw::kRankList), (Table{{"1", "连衣裙"}, {"2", "半身裙 夏"}, {"3", "A&B"}}));
    EXPECT_EQ(h.ui.ListCellPaint(rw::kRankList, 0, kc::kGrade), std::nullopt);
    EXPECT_EQ(MessageTexts(), (Strings{"导出成功"}));
}

TEST_F(RankKeywordFilesTest, AnImportReadsTheFileByItsLineRules) {
    const struct {
        const char* name;
        std::string bytes;
        Table rows;
    } cases[] = {
        {"bare LF line ends", "a\nb\n", {{"1", "a"}, {"2", "b"}}},
        {"the last line without a break",
         Gbk("连衣裙\r\n半身裙"),
         {{"1", "连衣裙"}, {"2", "半身裙"}}},
        {"a zero byte ends the file",
         std::string("a\r\nb\0c\r\nd\r\n", 11),
         {{"1", "a"}, {"2", "b"}}},
        {"UTF-8 with a mark, a blank line between",
         "\xEF\xBB\xBF连衣裙\r\n\r\n半身裙\r\n",
         {{"1", "连衣裙"}, {"2", "半身裙"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.ui.ListClear(rw::kRankList);
        Fill(rw::kRankList, {{"1", "旧的"}});
        Import(folder.Write("keywords.txt", c.bytes));
        EXPECT_EQ(Rows(rw::kRankList), c.rows);
    }
    EXPECT_TRUE(h.ui.Messages().empty());
}

TEST_F(RankKeywordFilesTest, TheDialogProposesTheLastFileAndACancelChangesNothing) {
    const std::string first = folder.Write("第一.txt", Gbk("甲\r\n"));
    Import(first);
    folder.Write("第一.txt", "changed\r\n");
    Import(std::nullopt);

    EXPECT_EQ(Column(rw::kRankList, kc::kKeyword), (Strings{"甲"}));
    const auto asked = h.ui.FileQuestions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].window, WindowId::Analysis);
    EXPECT_EQ(asked[0].dialog, rw::kImportDialog.name);
    EXPECT_EQ(asked[0].mode, FileDialogMode::Open);
    EXPECT_EQ(asked[0].title, "");
    EXPECT_EQ(asked[0].filter, "");
    EXPECT_EQ(asked[0].defaultFileName, "");
    EXPECT_EQ(GbkToUtf8(asked[1].defaultFileName), first);
    EXPECT_TRUE(h.ui.Messages().empty());
}

TEST_F(RankKeywordFilesTest, AFileThatCannotBeReadOrHoldsNoKeywordIsNamedAndTheListStays) {
    Fill(rw::kRankList, {{"1", "留下"}});
    const std::string missing = folder.Path("没有.txt");
    const std::string empty = folder.Write("空.txt", "");
    const std::string blank = folder.Write("空行.txt", std::string("\xFF\xFE\r\0\n\0", 6));
    for (const std::string& path : {missing, folder.Path(), empty, blank})
        Import(path);
    EXPECT_EQ(Rows(rw::kRankList), (Table{{"1", "留下"}}));
    EXPECT_EQ(MessageTexts(),
              (Strings{"无法读取文件：" + missing, "无法读取文件：" + folder.Path(),
                       "文件中没有关键词：" + empty, "文件中没有关键词：" + blank}));
    for (const ShownMessage& message : h.ui.Messages())
        EXPECT_EQ(message.icon, MessageIcon::None);
}

TEST_F(RankKeywordFilesTest, AnImportWhileARunWritesTheListIsRefusedBeforeTheDialog) {
    const std::string file = folder.Write("k.txt", "x\r\n");
    Fill(rw::kRankList, {{"1", "留下"}});
    const RunHandle run = h.state.runs.Start(RunKind::Analysis);
    Import(file);
    EXPECT_TRUE(h.ui.FileQuestions().empty());
    EXPECT_EQ(Rows(rw::kRankList), (Table{{"1", "留下"}}));
    EXPECT_EQ(MessageTexts(), (Strings{GbkToUtf8(BusyLine({.kind = RunKind::Analysis}))}));
}

} // namespace
} // namespace dalmiro::test
