// "导出关键词" of both lists through the binding table: the keyword column of every row into a
// file of the program's keyword folder, named after the seed keyword or fixed, and what the
// merchant is told.
#include "support/list_commands_fixture.h"

#include <filesystem>
#include <functional>

namespace dalmiro::test {
namespace {

namespace fs = std::filesystem;

class KeywordExportTest : public ListCommandsTest {
  protected:
    void ExportMined(const std::string& seed) {
        h.ui.SetText(mw::kSeedBox, Gbk(seed));
        h.ui.SelectMenu(mw::kExportMinedKeywordsMenu);
    }
};

TEST_F(KeywordExportTest, EachListWritesItsKeywordsALineEndedByCrLf) {
    const struct {
        const char* name;
        ControlId list;
        Table rows;
        const char* seed;
        const char* file;
        std::string bytes; // GBK
        const char* told;
    } cases[] = {
        {"ranking list",
         rw::kRankList,
         {{"1", "A"}, {"2", "B"}, {"3", "C"}},
         "",
         "导出关键词.txt",
         "A\r\nB\r\nC\r\n",
         "导出成功"},
        {"mining list",
         mw::kMiningList,
         {{"1", "连衣裙"}, {"2", "雪纺连衣裙"}},
         "连衣裙",
         "连衣裙--关键词.txt",
         Gbk("连衣裙\r\n雪纺连衣裙\r\n"),
         "保存成功"},
        {"an empty mining list", mw::kMiningList, {}, "裙", "裙--关键词.txt", "", "保存成功"},
        {"an empty seed", mw::kMiningList, {{"1", "a"}}, "", "--关键词.txt", "a\r\n", "保存成功"},
        {"an empty keyword cell is an empty line",
         rw::kRankList,
         {{"1", "A"}, {"2"}},
         "",
         "导出关键词.txt",
         "A\r\n\r\n",
         "导出成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.ui.ListClear(c.list);
        Fill(c.list, c.rows);
        const std::size_t shown = h.ui.Messages().size();
        if (c.list == mw::kMiningList)
            ExportMined(c.seed);
        else
            h.ui.SelectMenu(rw::kExportKeywordsMenu);
        EXPECT_EQ(FileBytes(folder.Path(c.file)), c.bytes);
        ASSERT_EQ(h.ui.Messages().size(), shown + 1);
        EXPECT_EQ(GbkToUtf8(h.ui.Messages().back().text), c.told);
        EXPECT_EQ(GbkToUtf8(h.ui.Messages().back().caption), "信息：");
        EXPECT_EQ(h.ui.Messages().back().icon, MessageIcon::None);
    }
}

TEST_F(KeywordExportTest, AnExportReplacesTheWholeEarlierFile) {
    folder.Write("导出关键词.txt", std::string(1000, 'x'));
    Fill(rw::kRankList, {{"1", "A"}});
    h.ui.SelectMenu(rw::kExportKeywordsMenu);
    EXPECT_EQ(FileBytes(folder.Path("导出关键词.txt")), "A\r\n");
    EXPECT_EQ(folder.Names(), (Strings{"导出关键词.txt"}));
}

TEST_F(KeywordExportTest, AFileThatCannotBeWrittenIsNamedAndNothingElseChanges) {
    Fill(mw::kMiningList, {{"1", "连衣裙"}});
    const std::string readOnly = folder.Write("只读--关键词.txt", "earlier");
    fs::permissions(readOnly, fs::perms::owner_read);
    const struct {
        const char* seed;
        std::string path;
    } cases[] = {
        {"只读", readOnly},
        // Characters no file name may have on the merchant's system; a slash would also leave
        // the folder.
        {"a/b", folder.Path("a/b--关键词.txt")},
        {"../上一级", folder.Path("../上一级--关键词.txt")},
        {"问号?", folder.Path("问号?--关键词.txt")},
        {"a:b", folder.Path("a:b--关键词.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const std::size_t shown = h.ui.Messages().size();
        ExportMined(c.seed);
        ASSERT_EQ(h.ui.Messages().size(), shown + 1);
        EXPECT_EQ(GbkToUtf8(h.ui.Messages().back().text), "保存失败：" + c.path);
        EXPECT_EQ(h.ui.Messages().back().icon, MessageIcon::None);
    }
    EXPECT_EQ(FileBytes(readOnly), "earlier");
    EXPECT_EQ(folder.Names(), (Strings{"只读--关键词.txt"}));
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()).parent_path() / "上一级--关键词.txt"));
    EXPECT_EQ(Column(mw::kMiningList, 1), (Strings{"连衣裙"}));
}

// The merchant looks for the file beside the program: the message says where it went instead.
TEST_F(KeywordExportTest, WithoutAWritableProgramFolderTheFilesGoToTheUsersDataFolder) {
    // The program's folder cannot take files (it is missing here; a read-only install elsewhere).
    h.context.folders = {.program = folder.Path("程序"), .userData = folder.Path("数据/dalmiro")};
    Fill(rw::kRankList, {{"1", "A"}});
    Fill(mw::kMiningList, {{"1", "连衣裙"}});
    const struct {
        const char* name;
        std::function<void()> command;
        std::string file;
        std::string bytes; // GBK
        std::string told;
    } cases[] = {
        {"ranking list", [&] { h.ui.SelectMenu(rw::kExportKeywordsMenu); },
         folder.Path("数据/dalmiro/导出关键词.txt"), "A\r\n", "导出成功"},
        {"mining list", [&] { ExportMined("裙"); }, folder.Path("数据/dalmiro/裙--关键词.txt"),
         Gbk("连衣裙\r\n"), "保存成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.command();
        EXPECT_EQ(FileBytes(c.file), c.bytes);
        ASSERT_FALSE(h.ui.Messages().empty());
        EXPECT_EQ(MessageTexts().back(),
                  c.told + "\n程序所在的文件夹无法写入，文件保存在：" + c.file);
        EXPECT_EQ(h.ui.Messages().back().icon, MessageIcon::None);
    }

    // Neither folder can take files: the message names the file in the program's folder.
    const std::string blocker = folder.Write("a file", "");
    h.context.folders = {.program = folder.Path("程序"), .userData = blocker + "/dalmiro"};
    h.ui.SelectMenu(rw::kExportKeywordsMenu);
    EXPECT_EQ(MessageTexts().back(), "导出失败：" + folder.Path("程序/导出关键词.txt"));
}

} // namespace
} // namespace dalmiro::test
