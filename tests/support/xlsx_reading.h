#pragma once
// What an .xlsx workbook holds, read from its XML: the first sheet's cells with their types and
// styles, the styles' colours and number formats, the column widths and the frozen pane. Enough
// of the format to check the export's workbooks, no more.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dalmiro::test {

struct SheetCell {
    std::string type;  // "n" for a number, "inlineStr" or "s" for a text
    std::string value; // the number as stored, or the text (UTF-8, unescaped)
    int style = 0;     // index into the workbook's cell formats
    bool operator==(const SheetCell&) const = default;
};

struct CellStyle {
    std::string fontColour;   // "FFRRGGBB", empty for the default
    std::string fill;         // the solid fill's "FFRRGGBB", empty for none
    std::string numberFormat; // the format code, empty for the general format
    bool operator==(const CellStyle&) const = default;
};

struct Workbook {
    std::map<std::string, SheetCell> cells; // by reference ("A1")
    std::vector<CellStyle> styles;
    std::string sheetXml;
    std::string stylesXml;
};

// The workbook in the file, or nothing when it is not a readable workbook.
std::optional<Workbook> ReadWorkbook(const std::string& path);

} // namespace dalmiro::test
