// "导入关键词" and "导出关键词" of the ranking window through the binding table: the round trip,
// the import's line rules, its dialog, and what stays when the import cannot go ahead.
#include "support/list_commands_fixture.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace dalmiro::test {
namespace {

namespace fs = std::filesystem;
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
    for (const std::string& path : {missing, empty, blank})
        Import(path);
    EXPECT_EQ(Rows(rw::kRankList), (Table{{"1", "留下"}}));
    EXPECT_EQ(MessageTexts(), (Strings{"无法读取文件：" + missing, "文件中没有关键词：" + empty,
                                       "文件中没有关键词：" + blank}));
    for (const ShownMessage& message : h.ui.Messages())
        EXPECT_EQ(message.icon, MessageIcon::None);
}

// An import into a list holding "留下", and what it should give.
struct BoundCase {
    const char* name;
    std::string path;
    std::string told;     // the one line, the file's name after it; empty: nothing told
    Strings firstAndLast; // the keywords the list then holds, first and last
    std::size_t rows;
};

const std::string kRefused = "不是普通文件，无法导入：";
const std::string kCut = "文件超过16MB或100万个关键词，只导入了前面的关键词：";

class BoundedImportTest : public RankKeywordFilesTest {
  protected:
    void ExpectImports(const std::vector<BoundCase>& cases) {
        for (const BoundCase& c : cases) {
            SCOPED_TRACE(c.name);
            h.ui.ListClear(rw::kRankList);
            Fill(rw::kRankList, {{"1", "留下"}});
            const std::size_t shown = h.ui.Messages().size();
            Import(c.path);
            const Strings told = MessageTexts();
            EXPECT_EQ(Strings(told.begin() + static_cast<std::ptrdiff_t>(shown), told.end()),
                      c.told.empty() ? Strings{} : Strings{c.told + c.path});
            const Strings keywords = Column(rw::kRankList, kc::kKeyword);
            ASSERT_EQ(keywords.size(), c.rows);
            EXPECT_EQ((Strings{keywords.front(), keywords.back()}), c.firstAndLast);
        }
    }
};

// Files that would be read forever or fill the memory: anything but a regular file is refused
// without waiting for it, a file beyond 16 MiB brings in its whole lines within the first 16 MiB,
// and the merchant is told in one line each.
TEST_F(BoundedImportTest, APipeADeviceOrAHugeFileIsRefusedOrCutInOneLine) {
    const std::string pipe = folder.Path("管道");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0); // nobody ever writes to it
    // 100 MB of 1,000-byte lines "000000xxx…", "000001xxx…": the first 16 MiB hold 16,777 whole
    // lines and the start of the next.
    const std::string huge = folder.Path("大文件.txt");
    {
        std::ofstream out(huge, std::ios::binary);
        std::string line(999, 'x');
        line += '\n';
        for (int n = 0; n < 100'000; ++n) {
            const std::string number = std::to_string(1'000'000 + n).substr(1);
            line.replace(0, number.size(), number);
            out << line;
        }
    }
    ASSERT_EQ(fs::file_size(huge), 100'000'000u);
    // As big, but its text ends early: a zero byte (here the hole of a sparse file) ends it.
    const std::string ended = folder.Write("短.txt", "a\r\nb\r\n");
    fs::resize_file(ended, 100'000'000);
    const auto line = [](const char* number) { return number + std::string(993, 'x'); };
    ExpectImports({
        {"a named pipe", pipe, kRefused, {"留下", "留下"}, 1},
        {"an endless device", "/dev/zero", kRefused, {"留下", "留下"}, 1},
        {"a folder", folder.Path(), kRefused, {"留下", "留下"}, 1},
        // The last line imported is whole; the one the limit cuts through is left out.
        {"a file beyond 16 MiB", huge, kCut, {line("000000"), line("016776")}, 16'777},
        {"a big file whose text ends early", ended, "", {"a", "b"}, 2},
    });
}

// A file of short lines stays within 16 MiB long past the rows a list can hold: a million
// keywords come in, and one more is told as a cut.
TEST_F(BoundedImportTest, AFileOfMoreThanAMillionKeywordsBringsInTheFirstMillion) {
    std::string numbered;
    for (int n = 1; n <= 1'000'000; ++n)
        numbered += std::to_string(n) + "\n";
    const std::string million = folder.Write("一百万.txt", numbered);
    const std::string moreThanAMillion = folder.Write("一百万零一.txt", numbered + "\n1000001\n");
    ExpectImports({
        {"a million keywords", million, "", {"1", "1000000"}, 1'000'000},
        {"more keywords than a million", moreThanAMillion, kCut, {"1", "1000000"}, 1'000'000},
    });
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
