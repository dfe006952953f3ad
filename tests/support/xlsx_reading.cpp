/*
 * Reads the first worksheet and the style table of an .xlsx file into a Workbook that tests check.
 * ReadWorkbook takes both parts from the zip, Cells picks each cell out of the sheet XML with
 * regular expressions, and Styles resolves each cell format's font, fill and number format by
 * index into the fonts, fills and numFmts lists, giving the styles that a cell's style number
 * indexes.
 */
#include "support/xlsx_reading.h"

#include "support/zip_entries.h"

#include <fstream>
#include <iterator>
#include <regex>

namespace dalmiro::test {
namespace {

std::string Unescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // &amp; comes last so an escaped entity is unescaped only once: "&amp;lt;" gives "&lt;", not
    // "<".
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    }
    return text;
}

std::string Attribute(const std::string& element, const std::string& name) {
    std::smatch match;
    // The word boundary keeps a name from matching the end of a longer one, so "t" does not match
    // inside "ht=".
    if (std::regex_search(element, match, std::regex("\\b" + name + "=\"([^\"]*)\"")))
        return match[1];
    return {};
}

// The elements `<tag ...>...</tag>` or `<tag .../>` inside the first `<list>` element.
std::vector<std::string> Elements(const std::string& xml, const std::string& list,
                                  const std::string& tag) {
    std::vector<std::string> found;
    const std::size_t start = xml.find("<" + list);
    const std::size_t end = xml.find("</" + list + ">", start);
    if (start == std::string::npos || end == std::string::npos)
        return found;
    const std::string inside = xml.substr(start, end - start);
    // The \b after the tag keeps "<font" from matching the list's own "<fonts" opening; the lazy
    // body stops at the first closing tag.
    const std::regex element("<" + tag + "\\b[^>]*?(/>|>[\\s\\S]*?</" + tag + ">)");
    for (auto it = std::sregex_iterator(inside.begin(), inside.end(), element);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

std::vector<CellStyle> Styles(const std::string& xml) {
    const std::vector<std::string> fonts = Elements(xml, "fonts", "font");
    const std::vector<std::string> fills = Elements(xml, "fills", "fill");
    std::map<std::string, std::string> formats;
    for (const std::string& format : Elements(xml, "numFmts", "numFmt"))
        formats[Attribute(format, "numFmtId")] = Unescape(Attribute(format, "formatCode"));
    std::vector<CellStyle> styles;
    for (const std::string& xf : Elements(xml, "cellXfs", "xf")) {
        CellStyle style;
        // Each xf needs fontId and fillId: a missing attribute gives an empty string, on which
        // stoul throws std::invalid_argument.
        const std::size_t font = std::stoul(Attribute(xf, "fontId"));
        if (font < fonts.size())
            style.fontColour = Attribute(fonts[font], "rgb");
        const std::size_t fill = std::stoul(Attribute(xf, "fillId"));
        // Only solid fills take a colour, from their fgColor; an index out of range leaves the
        // colour empty.
        if (fill < fills.size() && fills[fill].find("solid") != std::string::npos) {
            std::smatch match;
            if (std::regex_search(fills[fill], match, std::regex("<fgColor rgb=\"([^\"]*)\"")))
                style.fill = match[1];
        }
        const std::string formatId = Attribute(xf, "numFmtId");
        // Ids 1 and 2 are built-in formats with no numFmt entry; any other id without one leaves
        // numberFormat empty.
        if (formatId == "1")
            style.numberFormat = "0";
        else if (formatId == "2")
            style.numberFormat = "0.00";
        else if (formats.count(formatId))
            style.numberFormat = formats[formatId];
        styles.push_back(style);
    }
    return styles;
}

std::map<std::string, SheetCell> Cells(const std::string& xml) {
    std::map<std::string, SheetCell> cells;
    const std::regex cell("<c ([^>]*?)(/>|>([\\s\\S]*?)</c>)");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator();
         ++it) {
        const std::string attributes = (*it)[1];
        const std::string body = (*it)[3];
        SheetCell sheetCell;
        sheetCell.type = Attribute(attributes, "t");
        // A cell with no t attribute is numeric, the format's default; one with no s attribute
        // uses style 0.
        if (sheetCell.type.empty())
            sheetCell.type = "n";
        const std::string style = Attribute(attributes, "s");
        sheetCell.style = style.empty() ? 0 : std::stoi(style);
        std::smatch match;
        // The value is the text of the first <v> or <t> in the cell, covering inline strings as
        // well as stored values.
        if (std::regex_search(body, match,
                              std::regex("<(?:v|t)(?: [^>]*)?>([\\s\\S]*?)</(?:v|t)>")))
            sheetCell.value = Unescape(match[1]);
        // Keyed by the cell reference, such as "B3".
        cells[Attribute(attributes, "r")] = sheetCell;
    }
    return cells;
}

} // namespace

std::optional<Workbook> ReadWorkbook(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const auto entries = ZipEntries(bytes);
    // Only sheet1 is read; nullopt when ZipEntries gives nothing or either part is missing.
    if (!entries || !entries->count("xl/worksheets/sheet1.xml") || !entries->count("xl/styles.xml"))
        return std::nullopt;
    Workbook workbook;
    workbook.sheetXml = entries->at("xl/worksheets/sheet1.xml");
    workbook.stylesXml = entries->at("xl/styles.xml");
    workbook.cells = Cells(workbook.sheetXml);
    workbook.styles = Styles(workbook.stylesXml);
    return workbook;
}

} // namespace dalmiro::test
