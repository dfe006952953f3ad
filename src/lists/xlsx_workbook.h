#pragma once
// The spreadsheet export's workbook (.xlsx, Office Open XML), written with libxlsxwriter: one
// sheet whose first row holds the column titles and every further row one exported list row.
// A cell whose whole text is a number (lists/number_cell.h) is stored as that number, shown with
// the decimals it was written with; every other cell is stored as its text exactly. Columns get
// the list's widths (a column of width 0 is hidden), the coloured cells their text colour and
// background, and the title row stays in view while the rows scroll.
#include "app/colour.h"
#include "lists/xls_document.h"
#include "util/text.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dalmiro {

// The colours of one exported cell: `row` indexes the exported rows (not the list's).
struct XlsxCellColour {
    int row = 0;
    int column = 0;
    Colour text = colours::kBlack;
    std::optional<Colour> background; // none: the sheet's own (white)
};

// Writes the workbook as the whole content of the file at `path` (lists/whole_file.h: a new
// temporary file beside it takes its place in one rename). False, with the target as it was,
// when the file cannot be written or a cell cannot be stored (a text beyond a cell's 32,767
// characters, rows beyond the sheet's 1,048,575).
bool WriteXlsxWorkbook(const std::string& path, std::span<const XlsColumn> columns,
                       std::span<const std::vector<Text>> rows,
                       std::span<const XlsxCellColour> colours);

} // namespace dalmiro
