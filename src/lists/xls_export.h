#pragma once
// `ExportSelectedRowsToXls`: the selected rows of a list, in list order, under the list's column
// titles and widths, in a file the merchant names in the window's save dialog ("复制记录到xls",
// the .xls filter first and the .xlsx workbook's second, extension "xls" added to a name without
// one, and a question before an existing file is replaced). The chosen filter or the typed
// extension picks the format (lists/spreadsheet_format.h): the spreadsheet document
// (lists/xls_document.h) or the workbook (lists/xlsx_workbook.h), which carries the graded
// cells' colours too.
//
// The rows, columns and colours are taken at the click, before the dialog shows. The file is
// written whole or not at all (lists/whole_file.h). The merchant is told, in one line: nothing
// selected (and no dialog shown), or a file that could not be written, by its name. A cancelled
// dialog and a written file show nothing.
#include "app/context.h"

namespace dalmiro {

enum class XlsExport { Written, NothingSelected, Cancelled, NotWritten };

// `dialog`: the file-dialog component of the list's window that asks for the file.
XlsExport ExportSelectedRowsToXls(AppContext& ctx, ControlId list, ControlId dialog);

} // namespace dalmiro
