#include "lists/xls_export.h"

#include "app/notices.h"
#include "lists/list_texts.h"
#include "lists/whole_file.h"
#include "lists/xls_document.h"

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
    std::vector<std::vector<Text>> all = ui.ListRows(list);
    std::vector<std::vector<Text>> rows;
    rows.reserve(selected.size());
    for (const int row : selected) {
        if (row >= 0 && static_cast<std::size_t>(row) < all.size())
            rows.push_back(std::move(all[static_cast<std::size_t>(row)]));
    }
    return rows;
}

} // namespace

XlsExport ExportSelectedRowsToXls(AppContext& ctx, ControlId list, ControlId dialog) {
    const std::vector<int> selected = ctx.ui.ListSelectedRows(list);
    if (selected.empty()) {
        TellUser(ctx, texts::kExcelNothingSelected);
        return XlsExport::NothingSelected;
    }
    const std::vector<XlsColumn> columns = ColumnsOf(ctx.ui, list);
    const std::vector<std::vector<Text>> rows = RowsAt(ctx.ui, list, selected);

    FileDialogRequest request;
    request.dialog = dialog;
    request.mode = FileDialogMode::Save;
    request.title = Gbk(texts::kExcelDialogTitle);
    request.filter = Gbk(texts::kExcelFilter);
    request.defaultExtension = Gbk(texts::kExcelExtension);
    request.overwrite = OverwritePrompt::Ask;
    const std::optional<std::string> path = ctx.ui.AskFileName(request);
    if (!path || path->empty())
        return XlsExport::Cancelled;

    if (!WriteFileWhole(*path, [&](std::ostream& out) { WriteXlsDocument(out, columns, rows); })) {
        TellAboutFile(ctx, texts::kExcelNotWritten, *path);
        return XlsExport::NotWritten;
    }
    return XlsExport::Written;
}

} // namespace dalmiro
