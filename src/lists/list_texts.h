#pragma once
// The fixed texts of the list commands every window shares (spreadsheet export, keyword files,
// column sort), each written once. Texts are UTF-8 literals; they go through Gbk() where they enter
// the program's text. A file name follows the texts that end in "：".
#include <string_view>

namespace dalmiro::list_texts {

// "导出选中Excel" / "导出选中excel": the save dialog, and what the export tells the merchant.
inline constexpr std::string_view kExcelDialogTitle = "复制记录到xls";
// The .xls document's filter first, then the workbook's (lists/spreadsheet_format.h).
inline constexpr std::string_view kExcelFilter =
    "Microsoft Excel（*.xls）|*.xls|Excel 工作簿（*.xlsx）|*.xlsx";
inline constexpr std::string_view kExcelExtension = "xls";
inline constexpr std::string_view kExcelNothingSelected = "导出excel失败，请选中要导出的数据";
inline constexpr std::string_view kExcelNotWritten = "导出excel失败，无法写入文件：";

// "导出关键词" of the mining list: the file is named after the seed keyword.
inline constexpr std::string_view kMinedKeywordsFileSuffix = "--关键词.txt";
inline constexpr std::string_view kMinedKeywordsSaved = "保存成功";
inline constexpr std::string_view kMinedKeywordsNotSaved = "保存失败：";

// "导出关键词" of the ranking list.
inline constexpr std::string_view kRankKeywordsFileName = "导出关键词.txt";
inline constexpr std::string_view kRankKeywordsExported = "导出成功";
inline constexpr std::string_view kRankKeywordsNotExported = "导出失败：";

// The keyword exports written to the user's data folder because the program's folder takes no
// files: the line after the success text, before the file's path.
inline constexpr std::string_view kKeywordsWrittenElsewhere =
    "程序所在的文件夹无法写入，文件保存在：";

// "导入关键词" of both lists.
inline constexpr std::string_view kImportUnreadable = "无法读取文件：";
inline constexpr std::string_view kImportNoKeywords = "文件中没有关键词：";
inline constexpr std::string_view kImportNotAFile = "不是普通文件，无法导入：";
// The most an import reads (lists/keyword_import.h), as the merchant reads it.
inline constexpr std::string_view kImportCut =
    "文件超过16MB或100万个关键词，只导入了前面的关键词：";
inline constexpr std::string_view kImportTooLarge = "文件超过16MB，无法导入：";

} // namespace dalmiro::list_texts
