/*
 * Exports the selected rows of a list to a spreadsheet file that is named in a save dialog.
 * ExportSelectedRowsToXls reads the selection, columns, rows and cell colours from the Ui before
 * it shows the dialog, so the file holds what the list showed at the click. RowsAt and ColoursAt
 * walk the same ascending selected indexes and skip those outside the list, so ColoursAt's
 * numbering follows RowsAt's order. The chosen target then decides between the workbook writer and
 * the HTML document writer.
 */
#include "lists/xls_export.h"

#include "app/notices.h"
#include "lists/list_texts.h"
#include "lists/spreadsheet_format.h"
#include "lists/whole_file.h"
#include "lists/xls_document.h"
#include "lists/xlsx_workbook.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dalmiro {

namespace texts = list_texts;

namespace {

std::vector<XlsColumn> ColumnsOf(Ui& ui, ControlId list) {
    std::vector<XlsColumn> columns;
    const int count = ui.ListColumnCount(list);
    for (int column = 0; column < count; ++column)
        columns.push_back({ui.ListColumnTitle(list, column), ui.ListColumnWidth(list, column)});
    return columns;
}

// The rows at these indexes (ascending), in that order.
std::vector<std::vector<Text>> RowsAt(Ui& ui, ControlId list, const std::vector<int>& selected) {
    // ListRows gives a local copy, so the selected rows are moved out of it instead of being
    // copied a second time.
    std::vector<std::vector<Text>> all = ui.ListRows(list);
    std::vector<std::vector<Text>> rows;
    rows.reserve(selected.size());
    for (const int row : selected) {
        if (row >= 0 && static_cast<std::size_t>(row) < all.size())
            rows.push_back(std::move(all[static_cast<std::size_t>(row)]));
    }
    return rows;
}

// The colours of the rows at these indexes (ascending, as RowsAt takes them), by their place
// among the exported rows.
std::vector<XlsxCellColour> ColoursAt(Ui& ui, ControlId list, const std::vector<int>& selected,
                                      std::size_t rowCount) {
    std::vector<XlsxCellColour> colours;
    const std::vector<ColouredCell> cells = ui.ListColouredCells(list);
    if (cells.empty())
        return colours;
    // Example: with selected {2, 5} in a list of 6 rows, the map becomes [-1, -1, 0, -1, -1, 1],
    // so a coloured cell in list row 5 lands in exported row 1.
    std::vector<int> exportedRow(rowCount, -1); // list row -> exported row, -1: not exported
    int exported = 0;
    for (const int row : selected) {
        if (row >= 0 && static_cast<std::size_t>(row) < rowCount)
            exportedRow[static_cast<std::size_t>(row)] = exported++;
    }
    for (const ColouredCell& cell : cells) {
        // Coloured cells outside the list or in unselected rows have no exported row and are
        // dropped.
        if (cell.row < 0 || static_cast<std::size_t>(cell.row) >= exportedRow.size() ||
            exportedRow[static_cast<std::size_t>(cell.row)] < 0)
            continue;
        colours.push_back({exportedRow[static_cast<std::size_t>(cell.row)], cell.column, cell.text,
                           cell.background});
    }
    return colours;
}

} // namespace

XlsExport ExportSelectedRowsToXls(AppContext& ctx, ControlId list, ControlId dialog) {
    const std::vector<int> selected = ctx.ui.ListSelectedRows(list);
    // An empty selection is reported before any dialog opens.
    if (selected.empty()) {
        TellUser(ctx, texts::kExcelNothingSelected, MessageIcon::None);
        return XlsExport::NothingSelected;
    }
    const std::vector<XlsColumn> columns = ColumnsOf(ctx.ui, list);
    const std::vector<std::vector<Text>> rows = RowsAt(ctx.ui, list, selected);
    const std::vector<XlsxCellColour> colours =
        ColoursAt(ctx.ui, list, selected, static_cast<std::size_t>(ctx.ui.ListRowCount(list)));

    FileDialogRequest request;
    request.dialog = dialog;
    request.mode = FileDialogMode::Save;
    request.title = Gbk(texts::kExcelDialogTitle);
    request.filter = Gbk(texts::kExcelFilter);
    request.defaultExtension = Gbk(texts::kExcelExtension);
    request.overwrite = OverwritePrompt::Ask;
    const std::optional<FileChoice> choice = ctx.ui.AskFileChoice(request);
    // A dialog closed without a choice, or with an empty path, counts as cancelled and shows
    // nothing.
    if (!choice || choice->path.empty())
        return XlsExport::Cancelled;

    // The file written, and the one named if writing fails, is target.path, not the path as typed.
    const SpreadsheetTarget target = SpreadsheetTargetFor(choice->path, choice->filter);
    // Only the workbook takes the colours; the HTML document writes the text alone.
    const bool written = target.format == SpreadsheetFormat::Xlsx
                             ? WriteXlsxWorkbook(target.path, columns, rows, colours)
                             : WriteFileWhole(target.path, [&](std::ostream& out) {
                                   WriteXlsDocument(out, columns, rows);
                               });
    if (!written) {
        TellAboutFile(ctx, texts::kExcelNotWritten, target.path);
        return XlsExport::NotWritten;
    }
    return XlsExport::Written;
}

} // namespace dalmiro
