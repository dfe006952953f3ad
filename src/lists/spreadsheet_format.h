#pragma once
// Which spreadsheet format an export writes, from the file name the merchant chose and the filter
// chosen in the save dialog (the .xls document first, the .xlsx workbook second).
//
// A typed extension decides, in any letter case: ".xls" writes the .xls document and ".xlsx" the
// workbook, whichever filter was showing, so that a file's content always matches its extension.
// A name without extension takes the chosen filter's format and extension. A name with another
// extension ("报表.txt") is kept as typed and takes the chosen filter's format.
#include <string>

namespace dalmiro {

enum class SpreadsheetFormat { Xls, Xlsx };

// Filter indexes of the export dialog, in the order its filter text lists them.
inline constexpr int kXlsFilterIndex = 0;
inline constexpr int kXlsxFilterIndex = 1;

struct SpreadsheetTarget {
    std::string path;
    SpreadsheetFormat format = SpreadsheetFormat::Xls;
    bool operator==(const SpreadsheetTarget&) const = default;
};

// `chosenFilter`: the filter's index; any index but the workbook's counts as the .xls filter.
SpreadsheetTarget SpreadsheetTargetFor(const std::string& chosenPath, int chosenFilter);

} // namespace dalmiro
