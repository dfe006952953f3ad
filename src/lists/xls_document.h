#pragma once
// The spreadsheet export's document: an HTML table in the dialect that spreadsheet programs of
// the Excel 2000 generation save and open as a workbook. A fixed header carries the workbook
// description and the cell styles; the table's column widths follow the list's columns, its
// first row holds the column titles and every further row one exported list row. GBK bytes,
// charset declared GB2312, CR LF after every line but the final "</html>".
#include "util/text.h"

#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

struct XlsColumn {
    Text title;
    int width = 0; // pixels, as the list view reports it (a hidden column has 0)
};

// The fixed header, the same for every document (6,232 bytes).
std::string_view XlsDocumentHeader();

// Writes the whole document: the header, then the table of `columns` and `rows`, the rows in
// the order given (the export passes the selected rows in list order). A row's cells are taken
// by column; a row shorter than the columns gets empty cells. Cell texts and titles are written
// with `&`, `<` and `>` escaped, and GBK characters that GB2312 lacks (traditional characters,
// the euro sign) written as character references ("&#39636;"), so every cell opens with exactly
// the text the list shows in any program that honours the declared charset. A cell whose text a
// spreadsheet would take for a formula (after leading blanks, a "=", "+", "-" or "@" that does not
// start a plain number such as "-0.35" or "+5") is marked as a text cell for Excel and for
// LibreOffice, so that it opens as its text and is never evaluated; every other cell is written
// exactly as before, and numbers stay numbers.
void WriteXlsDocument(std::ostream& out, std::span<const XlsColumn> columns,
                      std::span<const std::vector<Text>> rows);

} // namespace dalmiro
