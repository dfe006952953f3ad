// "导出选中Excel" / "导出选中excel" writing a workbook: the format the chosen filter or the typed
// extension picks, the selected rows with the list's colours at the click, and a workbook that
// cannot be written.
#include "lists/spreadsheet_format.h"
#include "lists/xls_document.h"
#include "support/list_commands_fixture.h"
#include "support/xlsx_reading.h"

#include <filesystem>
#include <sstream>

namespace dalmiro::test {
namespace {

namespace mc = mw::mining_columns;
namespace kc = rw::rank_columns;

// Adds to the list-command fixture a scripted export and two prefix checks that tell the written
// formats apart.
class XlsxExportTest : public ListCommandsTest {
  protected:
    // The file choice is scripted before the menu is selected, so the export's save dialog
    // receives it; any list other than the mining list goes through the ranking window's export
    // menu.
    void Export(ControlId list, const std::string& path, int filter) {
        h.ui.ScriptFileChoice(FileChoice{path, filter});
        h.ui.SelectMenu(list == mw::kMiningList ? mw::kExportMinedExcelMenu : rw::kExportExcelMenu);
    }
    // rfind from position 0 matches only at the start, so this tests for the zip local-file
    // signature that opens a workbook.
    static bool IsWorkbook(const std::string& bytes) { return bytes.rfind("PK\x03\x04", 0) == 0; }
    static bool IsXlsDocument(const std::string& bytes) { return bytes.rfind("<html", 0) == 0; }
};

// An .xlsx or .xls extension in either case decides the format and keeps the typed name; a bare
// name takes the filter's format and extension, so "c" under the xls filter becomes c.xls; another
// extension such as .txt stays and, under the workbook filter, gets a workbook.
TEST_F(XlsxExportTest, TheFormatFollowsTheTypedExtensionOrElseTheChosenFilter) {
    Fill(rw::kRankList, {{"1", "半身裙"}});
    h.ui.SelectListRows(rw::kRankList, {0});
    const struct {
        const char* typed;
        int filter;
        const char* written; // the file that appears
        bool workbook;
    } cases[] = {
        {"a.xlsx", kXlsxFilterIndex, "a.xlsx", true}, {"b", kXlsxFilterIndex, "b.xlsx", true},
        {"c", kXlsFilterIndex, "c.xls", false},       {"d.xls", kXlsxFilterIndex, "d.xls", false},
        {"e.XLSX", kXlsFilterIndex, "e.XLSX", true},  {"f.XLS", kXlsxFilterIndex, "f.XLS", false},
        {"g.txt", kXlsxFilterIndex, "g.txt", true},
    };
    // All cases write into one folder, so the name check after the loop also shows that no case
    // produced a second file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Export(rw::kRankList, folder.Path(c.typed), c.filter);
        const std::string bytes = FileBytes(folder.Path(c.written));
        EXPECT_EQ(IsWorkbook(bytes), c.workbook);
        EXPECT_EQ(IsXlsDocument(bytes), !c.workbook);
    }
    EXPECT_EQ(folder.Names(),
              (Strings{"a.xlsx", "b.xlsx", "c.xls", "d.xls", "e.XLSX", "f.XLS", "g.txt"}));
    EXPECT_TRUE(h.ui.Messages().empty());
}

// The typed .xls wins over the workbook filter: both exports of the second row must give identical
// files.
TEST_F(XlsxExportTest, AnXlsTypedUnderTheWorkbookFilterIsTheXlsDocumentByteForByte) {
    Fill(mw::kMiningList, {{"1", "连衣裙", "1000"}, {"2", "衬衫", "20"}});
    h.ui.SelectListRows(mw::kMiningList, {1});
    Export(mw::kMiningList, folder.Path("first.xls"), kXlsFilterIndex);
    Export(mw::kMiningList, folder.Path("second.xls"), kXlsxFilterIndex);
    EXPECT_EQ(FileBytes(folder.Path("second.xls")), FileBytes(folder.Path("first.xls")));
}

TEST_F(XlsxExportTest, TheWorkbookHoldsTheSelectedRowsWithTheirColoursAtTheClick) {
    Strings graded(kc::kCount);
    graded[kc::kNumber] = "1";
    graded[kc::kKeyword] = "半身裙";
    graded[kc::kKeywordId] = "000123";
    Strings plain(kc::kCount);
    plain[kc::kNumber] = "2";
    plain[kc::kKeyword] = "衬衫";
    Fill(rw::kRankList, {plain, graded, plain});
    // Row 1 is selected with red keyword text, row 0 gets blue but is not selected, and row 2 gets
    // white text on an orange fill in its number column.
    h.ui.SetCellColour(rw::kRankList, 1, kc::kKeyword, colours::kRed, std::nullopt);
    h.ui.SetCellColour(rw::kRankList, 0, kc::kKeyword, colours::kBlue,
                       std::nullopt); // not selected
    h.ui.SetCellColour(rw::kRankList, 2, kc::kNumber, colours::kWhite, colours::kOrange);
    h.ui.SelectListRows(rw::kRankList, {1, 2});
    const std::string path = folder.Path("排名.xlsx");

    Export(rw::kRankList, path, kXlsxFilterIndex);

    auto book = ReadWorkbook(path);
    ASSERT_TRUE(book.has_value());
    // EXPECT rather than ASSERT: a missing reference is reported, and operator[] then yields a
    // default cell so the remaining checks still run.
    const auto cell = [&](const std::string& ref) {
        EXPECT_TRUE(book->cells.count(ref)) << ref;
        return book->cells[ref];
    };
    const auto style = [&](const std::string& ref) {
        return book->styles.at(static_cast<std::size_t>(cell(ref).style));
    };
    // Maps a column index to one letter, 0 to A, so it serves only the first 26 columns.
    const auto column = [](int index) { return std::string(1, static_cast<char>('A' + index)); };
    // The titles as the list has them, then the two selected rows in list order.
    EXPECT_EQ(cell(column(kc::kKeyword) + "1").value,
              GbkToUtf8(h.ui.ListColumnTitle(rw::kRankList, kc::kKeyword)));
    EXPECT_EQ(cell(column(kc::kKeyword) + "2").value, "半身裙");
    EXPECT_EQ(cell(column(kc::kKeyword) + "3").value, "衬衫");
    // The keyword id stays an inline string with style 0, so its leading zeros survive.
    EXPECT_EQ(cell(column(kc::kKeywordId) + "2"), (SheetCell{"inlineStr", "000123", 0}));
    EXPECT_EQ(cell(column(kc::kNumber) + "2").type, "n");
    EXPECT_FALSE(book->cells.count("A4"));
    // Red "半身裙" (the row that was second in the list), the orange number cell of the third row;
    // the unselected first row's blue is nowhere.
    EXPECT_EQ(style(column(kc::kKeyword) + "2").fontColour, "FFFF0000");
    // White text, orange fill and number format "0" for the number cell of the third list row.
    EXPECT_EQ(style(column(kc::kNumber) + "3"), (CellStyle{"FFFFFFFF", "FFFF8000", "0"}));
    EXPECT_TRUE(style(column(kc::kKeyword) + "3").fontColour.empty());
    // Blue must appear nowhere in the styles, not merely on no cell.
    EXPECT_EQ(book->stylesXml.find("FF0000FF"), std::string::npos);
    EXPECT_TRUE(h.ui.Messages().empty());
}

// A missing directory gives one message naming the path with .xlsx added; a cancelled dialog
// afterwards adds no message and writes no file.
TEST_F(XlsxExportTest, AWorkbookThatCannotBeWrittenIsNamedAndACancelWritesNothing) {
    Fill(mw::kMiningList, {{"1", "连衣裙"}});
    h.ui.SelectListRows(mw::kMiningList, {0});
    const std::string missing = folder.Path("没有的目录/导出");
    Export(mw::kMiningList, missing, kXlsxFilterIndex);
    EXPECT_EQ(MessageTexts(), (Strings{"导出excel失败，无法写入文件：" + missing + ".xlsx"}));

    h.ui.ScriptFileChoice(std::nullopt);
    h.ui.SelectMenu(mw::kExportMinedExcelMenu);
    EXPECT_EQ(h.ui.Messages().size(), 1u);
    EXPECT_TRUE(folder.Names().empty());
}

} // namespace
} // namespace dalmiro::test
