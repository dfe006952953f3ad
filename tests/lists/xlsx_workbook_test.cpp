// The export's workbook read back from its XML: titles and rows, numbers as numbers with their
// decimals, every other cell as its text, column widths, colours and the frozen title row; and a
// workbook that cannot be written leaves nothing behind.
#include "lists/xlsx_workbook.h"
#include "support/xlsx_reading.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;
using test::ReadWorkbook;
using test::SheetCell;

class XlsxWorkbookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dalmiro-xlsx-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

std::vector<XlsColumn> Columns() {
    return {{Gbk("关键词"), 120}, {Gbk("展现数"), 60}, {Gbk("点击率"), 0}, {Gbk("出价"), 50}};
}

TEST_F(XlsxWorkbookTest, HoldsTitlesAndRowsWithNumbersAsNumbers) {
    const std::vector<std::vector<Text>> rows = {
        {Gbk("连衣裙 夏季"), "1000", "2.5%", Gbk("0.35元")},
        {"007", "-0.35", "12.0", "1e3"},
        {"12345678901234567890", "A&B <b>", Gbk("繁體 龘"), ""},
        {Gbk("短行")}, // fewer cells than columns
    };
    const std::string path = Path("报表.xlsx");
    ASSERT_TRUE(WriteXlsxWorkbook(path, Columns(), rows, {}));

    auto book = ReadWorkbook(path);
    ASSERT_TRUE(book.has_value());
    const auto text = [](const char* value) { return SheetCell{"inlineStr", value, 0}; };
    // Numbers: the stored value, and the format that shows the decimals written.
    const auto number = [&](const char* ref, const char* value, const char* format) {
        SCOPED_TRACE(ref);
        ASSERT_TRUE(book->cells.count(ref));
        const SheetCell& cell = book->cells.at(ref);
        EXPECT_EQ(cell.type, "n");
        EXPECT_DOUBLE_EQ(std::stod(cell.value), std::stod(value));
        ASSERT_LT(static_cast<std::size_t>(cell.style), book->styles.size());
        EXPECT_EQ(book->styles[static_cast<std::size_t>(cell.style)].numberFormat, format);
    };
    std::map<std::string, SheetCell> texts = book->cells;
    for (const char* ref : {"B2", "B3", "C3", "D3"})
        texts.erase(ref);
    EXPECT_EQ(texts, (std::map<std::string, SheetCell>{
                         {"A1", text("关键词")},
                         {"B1", text("展现数")},
                         {"C1", text("点击率")},
                         {"D1", text("出价")},
                         {"A2", text("连衣裙 夏季")},
                         {"C2", text("2.5%")},
                         {"D2", text("0.35元")},
                         {"A3", text("007")},
                         {"A4", text("12345678901234567890")},
                         {"B4", text("A&B <b>")},
                         {"C4", text("繁體 龘")},
                         {"A5", text("短行")},
                     }));
    number("B2", "1000", "0");
    number("B3", "-0.35", "0.00");
    number("C3", "12", "0.0");
    number("D3", "1000", ""); // written with an exponent: the general format
}

TEST_F(XlsxWorkbookTest, KeepsTheListsWidthsColoursAndTheTitleRowInView) {
    const std::vector<std::vector<Text>> rows = {
        {Gbk("很好的词"), "10", Gbk("很好"), "1.5"},
        {Gbk("普通词"), "20", "", ""},
    };
    const std::vector<XlsxCellColour> colours = {
        {0, 2, colours::kBlue, std::nullopt},           // a grade word: text colour only
        {0, 1, colours::kWhite, colours::kGreen},       // a filled number cell
        {1, 3, colours::kBlack, Rgb(0x12, 0x34, 0x56)}, // an empty cell, filled
    };
    const std::string path = Path("colours.xlsx");
    ASSERT_TRUE(WriteXlsxWorkbook(path, Columns(), rows, colours));

    auto book = ReadWorkbook(path);
    ASSERT_TRUE(book.has_value());
    const auto style = [&](const char* ref) {
        EXPECT_TRUE(book->cells.count(ref)) << ref;
        return book->styles.at(static_cast<std::size_t>(book->cells[ref].style));
    };
    EXPECT_EQ(style("C2"), (test::CellStyle{"FF0000FF", "", ""}));
    EXPECT_EQ(style("B2"), (test::CellStyle{"FFFFFFFF", "FF008000", "0"}));
    EXPECT_EQ(book->cells["B2"].type, "n");
    EXPECT_EQ(style("D3"), (test::CellStyle{"", "FF123456", ""}));
    // Cells without colours of their own keep the sheet's plain style.
    for (const char* ref : {"A2", "D2", "A3", "B3"}) {
        const test::CellStyle plain = style(ref);
        EXPECT_TRUE(plain.fontColour.empty() && plain.fill.empty()) << ref;
    }

    // Widths in the list's pixels (stored in character units with the cell padding: 120 pixels
    // are 17.14 characters), the 0-wide column hidden, and the pane frozen below the title row.
    EXPECT_NE(book->sheetXml.find(R"(<col min="1" max="1" width="17.140625")"), std::string::npos)
        << book->sheetXml;
    EXPECT_NE(book->sheetXml.find(R"(<col min="2" max="2" width="8.5703125")"), std::string::npos);
    EXPECT_NE(book->sheetXml.find(R"(<col min="3" max="3" width="0" hidden="1")"),
              std::string::npos);
    EXPECT_NE(book->sheetXml.find(
                  R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"),
              std::string::npos);
}

// The numeric locale of a user with a decimal comma, made for the test with localedef.
class DecimalCommaLocale {
  public:
    explicit DecimalCommaLocale(const fs::path& folder) {
        const fs::path made = folder / "de_DE.UTF-8";
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + made.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        const char* locpath = std::getenv("LOCPATH");
        if (locpath != nullptr)
            earlierLocpath_ = locpath;
        hadLocpath_ = locpath != nullptr;
        setenv("LOCPATH", folder.c_str(), 1);
        earlier_ = std::setlocale(LC_NUMERIC, nullptr);
        set_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
               std::localeconv()->decimal_point == std::string(",");
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_NUMERIC, earlier_.c_str());
        if (hadLocpath_)
            setenv("LOCPATH", earlierLocpath_.c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    bool IsSet() const { return set_; }

  private:
    std::string earlier_ = "C";
    std::string earlierLocpath_;
    bool hadLocpath_ = false;
    bool set_ = false;
};

TEST_F(XlsxWorkbookTest, NumbersAreWrittenWithADecimalPointWhateverTheUsersLocale) {
    fs::create_directory(folder_ / "locale");
    const DecimalCommaLocale comma(folder_ / "locale");
    if (!comma.IsSet())
        GTEST_SKIP() << "no locale with a decimal comma could be made (localedef, de_DE)";
    const std::vector<std::vector<Text>> rows = {{"x", "-0.35", "1.5", "1e3"}};
    const std::string path = Path("comma.xlsx");
    ASSERT_TRUE(WriteXlsxWorkbook(path, Columns(), rows, {}));
    EXPECT_EQ(std::localeconv()->decimal_point, std::string(",")) << "the user's locale stays";

    auto book = ReadWorkbook(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->cells["B2"].value, "-0.35");
    EXPECT_EQ(book->cells["C2"].value, "1.5");
    EXPECT_EQ(book->cells["D2"].value, "1000");
}

TEST_F(XlsxWorkbookTest, AWorkbookThatCannotBeWrittenLeavesTheTargetAsItWas) {
    const std::vector<std::vector<Text>> rows = {{"1", "2", "3", "4"}};
    EXPECT_FALSE(WriteXlsxWorkbook(Path("missing/报表.xlsx"), Columns(), rows, {}));

    // A cell beyond the 32,767 characters a cell holds: refused, the earlier file kept whole.
    const std::string earlier = Path("earlier.xlsx");
    std::ofstream(earlier) << "earlier";
    const std::vector<std::vector<Text>> tooLong = {{std::string(40000, 'x')}};
    EXPECT_FALSE(WriteXlsxWorkbook(earlier, Columns(), tooLong, {}));
    std::ifstream kept(earlier);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no temporary file left";
}

} // namespace
} // namespace dalmiro
