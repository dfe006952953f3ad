// "导出选中Excel" of the mining list and "导出选中excel" of the ranking list through the binding
// table: which rows and columns go into the document, the save dialog each asks with, and what
// the merchant is told when nothing is selected, the dialog is cancelled or the file cannot be
// written.
#include "lists/xls_document.h"
#include "support/list_commands_fixture.h"

#include <filesystem>
#include <sstream>

namespace dalmiro::test {
namespace {

namespace mc = mw::mining_columns;
namespace kc = rw::rank_columns;

// The message both lists show when the export runs with no row selected.
constexpr const char* kNothingSelected = "导出excel失败，请选中要导出的数据";

// The document of these columns (UTF-8 titles, widths) and rows (UTF-8 cells).
std::string Document(const std::vector<std::pair<std::string, int>>& columns, const Table& rows) {
    // Titles and cells are given in UTF-8 and converted with Gbk, because the document is written
    // in GBK. The expected bytes come from the same writer the command uses.
    std::vector<XlsColumn> xlsColumns;
    for (const auto& [title, width] : columns)
        xlsColumns.push_back({Gbk(title), width});
    std::vector<std::vector<Text>> xlsRows;
    for (const auto& row : rows) {
        std::vector<Text> cells;
        for (const std::string& cell : row)
            cells.push_back(Gbk(cell));
        xlsRows.push_back(cells);
    }
    std::ostringstream out;
    WriteXlsDocument(out, xlsColumns, xlsRows);
    return out.str();
}

// Builds on ListCommandsTest: h.ui scripts the dialog answers and records messages, and folder
// holds the exported files.
class XlsExportTest : public ListCommandsTest {
  protected:
    // Twelve mining rows: number, keyword, impressions, and "<i>&" in the last column.
    Table MiningRows() {
        Table rows;
        for (int i = 0; i < 12; ++i) {
            Strings row(mc::kCount);
            row[mc::kNumber] = std::to_string(i + 1);
            row[mc::kKeyword] = "连衣裙" + std::to_string(i);
            row[mc::kImpressions] = std::to_string(1000 + i);
            row[mc::kTrafficValue] = "<i>&";
            rows.push_back(row);
        }
        return rows;
    }
    // The answer is scripted before the menu is chosen. std::nullopt answers as a cancel, as the
    // dialog test below relies on.
    void Export(ControlId list, const std::optional<std::string>& answer) {
        h.ui.ScriptFileAnswer(answer);
        h.ui.SelectMenu(list == mw::kMiningList ? mw::kExportMinedExcelMenu : rw::kExportExcelMenu);
    }
};

// The selection {9, 2, 5} must come out as rows 2, 5, 9, in list order rather than selection
// order. The retitled last column shows that titles are read from the list at export time.
TEST_F(XlsExportTest, WritesTheSelectedRowsInListOrderUnderTheColumnsAsTheyAreNow) {
    const Table rows = MiningRows();
    Fill(mw::kMiningList, rows);
    h.ui.SetListColumnTitle(mw::kMiningList, mc::kTrafficValue, Gbk("竞争数"));
    h.ui.SelectListRows(mw::kMiningList, {9, 2, 5});
    const std::string path = folder.Path("导出.xls");

    Export(mw::kMiningList, path);

    const std::string written = FileBytes(path);
    EXPECT_EQ(written, Document({{"序号", 38},
                                 {"关键词", 120},
                                 {"展现数", 60},
                                 {"宝贝数量", 60},
                                 {"点击率", 55},
                                 {"转化率", 55},
                                 {"出价", 50},
                                 {"倍数| 直通车", 90},
                                 {"倍数| 淘宝", 90},
                                 {"竞争数", 70}},
                                {rows[2], rows[5], rows[9]}));
    // The widths of the list's initial columns, 688 pixels in all.
    EXPECT_NE(written.find("<table x:str border=0 cellpadding=0 cellspacing=0 width=517 "
                           "style='border-collapse:   collapse;table-layout:fixed;width:388pt' "
                           "u2:str>\r\n <col width=38 style='mso-width-source:userset;"
                           "mso-width-alt:1216;width:28pt'>\r\n"),
              std::string::npos);
    // The last column's "<i>&" must appear escaped.
    EXPECT_NE(written.find("<td>&lt;i&gt;&amp;</td>"), std::string::npos);
    EXPECT_TRUE(h.ui.Messages().empty());
    EXPECT_EQ(folder.Names(), (Strings{"导出.xls"})); // no temporary file left beside it
}

// The keyword-id column has width 0 in the ranking list, yet its col line, title and cell are all
// written.
TEST_F(XlsExportTest, TheRankingListsZeroWidthKeywordIdColumnIsExportedToo) {
    Strings row(kc::kCount);
    row[kc::kNumber] = "1";
    row[kc::kKeyword] = "半身裙";
    row[kc::kKeywordId] = "123456";
    Fill(rw::kRankList, {row, {"2", "衬衫"}});
    h.ui.SelectListRows(rw::kRankList, {0});
    const std::string path = folder.Path("rank.xls");

    Export(rw::kRankList, path);

    const std::string written = FileBytes(path);
    EXPECT_NE(written.find(" <col width=0 style='mso-width-source:userset;mso-width-alt:0;"
                           "width:0pt'>\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("  <td width=0 style='width:0pt'>keywordID</td>\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("<td>123456</td>"), std::string::npos);
    // One title row and one data row.
    std::size_t rowsWritten = 0;
    // Counts the tr openings: the title row plus the one selected row. The unselected row's
    // keyword must be absent in its GBK bytes.
    for (std::size_t at = written.find("<tr "); at != std::string::npos;
         at = written.find("<tr ", at + 1))
        ++rowsWritten;
    EXPECT_EQ(rowsWritten, 2u);
    EXPECT_EQ(written.find(Gbk("衬衫")), std::string::npos);
}

// Both exports are cancelled. Each window must have asked with its own dialog but with the same
// save settings.
TEST_F(XlsExportTest, EachWindowAsksWithItsOwnSaveDialogForAnXlsOrXlsxFile) {
    Fill(mw::kMiningList, MiningRows());
    Fill(rw::kRankList, {{"1", "a"}});
    h.ui.SelectListRows(mw::kMiningList, {0});
    h.ui.SelectListRows(rw::kRankList, {0});
    Export(mw::kMiningList, std::nullopt);
    Export(rw::kRankList, std::nullopt);

    const auto asked = h.ui.FileQuestions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].window, WindowId::Main);
    EXPECT_EQ(asked[0].dialog, mw::kExcelDialog.name);
    EXPECT_EQ(asked[1].window, WindowId::Analysis);
    EXPECT_EQ(asked[1].dialog, rw::kExcelDialog.name);
    for (const FileQuestion& question : asked) {
        EXPECT_EQ(question.mode, FileDialogMode::Save);
        // The title and filter are held in GBK, so they are converted back before comparing with
        // the UTF-8 literals.
        EXPECT_EQ(GbkToUtf8(question.title), "复制记录到xls");
        EXPECT_EQ(GbkToUtf8(question.filter),
                  "Microsoft Excel（*.xls）|*.xls|Excel 工作簿（*.xlsx）|*.xlsx");
        EXPECT_EQ(question.defaultExtension, "xls");
        EXPECT_EQ(question.overwrite, OverwritePrompt::Ask);
    }
    // A cancel shows nothing and writes nothing.
    EXPECT_TRUE(h.ui.Messages().empty());
    EXPECT_TRUE(folder.Names().empty());
}

// Rows are filled but none selected. No file question is recorded even though an answer was
// scripted, and nothing is written.
TEST_F(XlsExportTest, NothingSelectedAskesForASelectionWithoutADialog) {
    for (const ControlId list : {mw::kMiningList, rw::kRankList}) {
        Fill(list, {{"1", "a"}});
        Export(list, folder.Path("x.xls"));
    }
    EXPECT_TRUE(h.ui.FileQuestions().empty());
    EXPECT_EQ(MessageTexts(), (Strings{kNothingSelected, kNothingSelected}));
    for (const ShownMessage& message : h.ui.Messages())
        EXPECT_EQ(message.icon, MessageIcon::None);
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(XlsExportTest, AFileThatCannotBeWrittenIsNamedAndAnEarlierOneStaysWhole) {
    namespace fs = std::filesystem;
    Fill(mw::kMiningList, MiningRows());
    h.ui.SelectListRows(mw::kMiningList, {0});
    const std::string readOnly = folder.Write("只读.xls", "earlier");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(folder.Path("a folder.xls"));
    // Three targets that cannot be written: a path under a missing folder, a read-only file, and a
    // folder bearing the file's name. Each must add exactly one message that names the path.
    const std::string paths[] = {folder.Path("没有的目录/导出.xls"), readOnly,
                                 folder.Path("a folder.xls")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::size_t shown = h.ui.Messages().size();
        Export(mw::kMiningList, path);
        // ASSERT stops the case here, so back() below cannot read an earlier message.
        ASSERT_EQ(h.ui.Messages().size(), shown + 1);
        EXPECT_EQ(GbkToUtf8(h.ui.Messages().back().text), "导出excel失败，无法写入文件：" + path);
        EXPECT_EQ(GbkToUtf8(h.ui.Messages().back().caption), "信息：");
        EXPECT_EQ(h.ui.Messages().back().icon, MessageIcon::None);
    }
    EXPECT_EQ(FileBytes(readOnly), "earlier");
    EXPECT_EQ(folder.Names(), (Strings{"a folder.xls", "只读.xls"}));
}

// A 100000-byte file of x's must not survive past the new document's end: the file ends in </html>
// and no run of 21 x's is left.
TEST_F(XlsExportTest, AnExistingFileIsReplacedWhole) {
    Fill(rw::kRankList, {{"1", "a"}});
    h.ui.SelectListRows(rw::kRankList, {0});
    const std::string path = folder.Write("old.xls", std::string(100000, 'x'));
    Export(rw::kRankList, path);
    const std::string written = FileBytes(path);
    EXPECT_EQ(written.substr(written.size() - 7), "</html>");
    EXPECT_EQ(written.find('x' + std::string(20, 'x')), std::string::npos);
    EXPECT_TRUE(h.ui.Messages().empty());
}

} // namespace
} // namespace dalmiro::test
