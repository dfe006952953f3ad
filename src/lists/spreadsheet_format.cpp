/*
 * Chooses the export's path and format. An ".xls" or ".xlsx" extension decides, matched in any
 * case through Lower; otherwise the dialog's filter index decides, and a bare name gains that
 * format's extension.
 */
#include "lists/spreadsheet_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace dalmiro {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

SpreadsheetTarget SpreadsheetTargetFor(const std::string& chosenPath, int chosenFilter) {
    const SpreadsheetFormat filtered =
        chosenFilter == kXlsxFilterIndex ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Xls;
    const std::string extension = Lower(std::filesystem::path(chosenPath).extension().string());
    if (extension == ".xls")
        return {chosenPath, SpreadsheetFormat::Xls};
    if (extension == ".xlsx")
        return {chosenPath, SpreadsheetFormat::Xlsx};
    // A path ending in '/' gets no extension appended; "报表" with filter 1 becomes "报表.xlsx" as
    // Xlsx.
    if (extension.empty() && !chosenPath.empty() && chosenPath.back() != '/')
        return {chosenPath + (filtered == SpreadsheetFormat::Xlsx ? ".xlsx" : ".xls"), filtered};
    return {chosenPath, filtered};
}

} // namespace dalmiro
