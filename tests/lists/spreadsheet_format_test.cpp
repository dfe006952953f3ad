// The export's format and file name from the name typed and the filter chosen.
#include "lists/spreadsheet_format.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(SpreadsheetTargetFor, TheTypedExtensionDecidesAndANameWithoutOneTakesTheFilters) {
    constexpr auto kXls = SpreadsheetFormat::Xls;
    constexpr auto kXlsx = SpreadsheetFormat::Xlsx;
    const struct {
        const char* typed;
        int filter;
        SpreadsheetTarget target;
    } cases[] = {
        {"/d/报表.xls", kXlsFilterIndex, {"/d/报表.xls", kXls}},
        {"/d/报表.xlsx", kXlsxFilterIndex, {"/d/报表.xlsx", kXlsx}},
        // The extension typed wins over the filter showing, in any letter case.
        {"/d/报表.xls", kXlsxFilterIndex, {"/d/报表.xls", kXls}},
        {"/d/报表.xlsx", kXlsFilterIndex, {"/d/报表.xlsx", kXlsx}},
        {"/d/报表.XLS", kXlsxFilterIndex, {"/d/报表.XLS", kXls}},
        {"/d/报表.XlSx", kXlsFilterIndex, {"/d/报表.XlSx", kXlsx}},
        // No extension: the filter's format and extension.
        {"/d/报表", kXlsFilterIndex, {"/d/报表.xls", kXls}},
        {"/d/报表", kXlsxFilterIndex, {"/d/报表.xlsx", kXlsx}},
        {"/d.v2/报表", kXlsxFilterIndex, {"/d.v2/报表.xlsx", kXlsx}},
        // Another extension stays as typed, in the filter's format.
        {"/d/报表.txt", kXlsxFilterIndex, {"/d/报表.txt", kXlsx}},
        {"/d/报表.txt", kXlsFilterIndex, {"/d/报表.txt", kXls}},
        {"/d/报表.xls.bak", kXlsxFilterIndex, {"/d/报表.xls.bak", kXlsx}},
        // An index of no known filter counts as the first.
        {"/d/报表", 7, {"/d/报表.xls", kXls}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetTargetFor(c.typed, c.filter), c.target)
            << c.typed << " under filter " << c.filter;
}

} // namespace
} // namespace dalmiro
