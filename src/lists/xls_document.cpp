#include "lists/xls_document.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>

// The generated part after the fixed header: the table start with the total width, one column
// line per list column, the title row, one row per exported list row, the closing lines.
// Widths: the table's width attribute is T ÷ 1.33 and its style width T ÷ 1.7689 points, T the
// sum of the column widths; a column line carries its width w, w × 32 as the alternative width
// and w ÷ 1.33 points. Every division is rounded down, computed on integers so that no binary
// fraction can land just below a whole number.

namespace dalmiro {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kFlushAt = 1 << 16;

// What marks a cell as text for both kinds of reader: Excel takes the cell's number format from
// its style ("\@", text), LibreOffice from the sdnum attribute ("@" in the system's language). A
// text cell is stored as typed, so a leading "=" there is a character, not a formula.
constexpr std::string_view kTextStyle = R"(mso-number-format:"\@")";
constexpr std::string_view kTextFormat = R"( sdnum="2052;0;@")";

std::int64_t Width(const XlsColumn& column) {
    return std::max(column.width, 0); // no list view reports a negative width; never print one
}

std::int64_t Points(std::int64_t pixels) {
    return pixels * 100 / 133; // ÷ 1.33
}

void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Whether the GBK character starting at `at` lies in the part of GBK that GB2312 holds: lead and
// trail byte both in 0xA1..0xFE, lead at most 0xF7. The document declares GB2312 (as Excel's own
// HTML does, and Excel reads it as GBK); a reader that takes the declaration at its word
// (LibreOffice) misreads every other GBK character, so those go as character references.
bool InGb2312(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (at + 1 >= text.size())
        return false;
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// The GBK character at `at` (one byte or two) as "&#N;" per Unicode character; its byte count.
std::size_t AppendReference(std::string& out, std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0x81 && lead <= 0xFE && at + 1 < text.size() ? 2 : 1;
    const std::string utf8 = GbkToUtf8(text.substr(at, length));
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const std::size_t size = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        std::uint32_t code = size == 1   ? byte
                             : size == 2 ? byte & 0x1F
                             : size == 3 ? byte & 0x0F
                                         : byte & 0x07;
        for (std::size_t k = 1; k < size && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += "&#";
        AppendNumber(out, code);
        out += ';';
        i += size;
    }
    return length;
}

void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::string_view entity;
        if (c == '&')
            entity = "&amp;";
        else if (c == '<')
            entity = "&lt;";
        else if (c == '>')
            entity = "&gt;";
        if (!entity.empty()) {
            out.append(text.substr(start, i - start));
            out.append(entity);
            start = ++i;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            ++i;
        } else if (InGb2312(text, i)) {
            i += 2;
        } else {
            out.append(text.substr(start, i - start));
            i += AppendReference(out, text, i);
            start = i;
        }
    }
    out.append(text.substr(start));
}

// The blanks an HTML reader drops before a cell's text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::size_t DigitsFrom(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end - from;
}

// A number as a spreadsheet reads one typed in: a sign, digits with or without a point, an
// exponent, a percent sign ("-0.35", "+5", "-.5", "1e-3", "-12.5%").
bool IsPlainNumber(std::string_view text) {
    std::size_t at = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    std::size_t digits = DigitsFrom(text, at);
    at += digits;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = DigitsFrom(text, at + 1);
        digits += fraction;
        at += 1 + fraction;
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentDigits = DigitsFrom(text, exponent);
        if (exponentDigits == 0)
            return false;
        at = exponent + exponentDigits;
    }
    if (at < text.size() && text[at] == '%')
        ++at;
    return at == text.size();
}

// Whether a spreadsheet would take the text for a formula: after the blanks a reader drops, it
// starts with "=", "+", "-" or "@" and is not a number.
bool IsFormulaLike(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    std::size_t end = text.size();
    while (end > start && IsBlank(text[end - 1]))
        --end;
    const std::string_view trimmed = text.substr(start, end - start);
    if (trimmed.empty() || std::string_view("=+-@").find(trimmed.front()) == std::string_view::npos)
        return false;
    return !IsPlainNumber(trimmed);
}

// The text format, written where a cell's style attribute ends.
void AppendTextFormat(std::string& out) {
    out += kTextStyle;
    out += '\'';
    out += kTextFormat;
}

// Ends the style attribute that `out` holds open and the cell's start tag; a cell whose text
// would be read as a formula gets the text format first.
void CloseCellStyle(std::string& out, std::string_view text) {
    if (IsFormulaLike(text)) {
        out += ';';
        AppendTextFormat(out);
    } else {
        out += '\'';
    }
    out += '>';
}

// A cell's start tag without attributes of its own: "<td>", or a text-format one for a cell whose
// text would be read as a formula.
void AppendPlainCellStart(std::string& out, std::string_view text) {
    if (IsFormulaLike(text)) {
        out += "<td style='";
        AppendTextFormat(out);
        out += '>';
    } else {
        out += "<td>";
    }
}

std::string_view CellOf(const std::vector<Text>& row, std::size_t column) {
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

void Flush(std::ostream& out, std::string& buffer) {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
}

} // namespace

void WriteXlsDocument(std::ostream& out, std::span<const XlsColumn> columns,
                      std::span<const std::vector<Text>> rows) {
    const std::string_view header = XlsDocumentHeader();
    out.write(header.data(), static_cast<std::streamsize>(header.size()));

    std::string buffer;
    buffer.reserve(kFlushAt + 4096);
    std::int64_t total = 0;
    for (const XlsColumn& column : columns) {
        total += Width(column);
    }
    buffer += "<table x:str border=0 cellpadding=0 cellspacing=0 width=";
    AppendNumber(buffer, Points(total));
    buffer += " style='border-collapse:   collapse;table-layout:fixed;width:";
    AppendNumber(buffer, total * 10000 / 17689); // ÷ 1.7689
    buffer += "pt' u2:str>";
    buffer += kCrLf;
    for (const XlsColumn& column : columns) {
        buffer += " <col width=";
        AppendNumber(buffer, Width(column));
        buffer += " style='mso-width-source:userset;mso-width-alt:";
        AppendNumber(buffer, Width(column) * 32);
        buffer += ";width:";
        AppendNumber(buffer, Points(Width(column)));
        buffer += "pt'>";
        buffer += kCrLf;
    }
    buffer += " <tr height=19 style='mso-height-source:userset;height:14.25pt'>";
    buffer += kCrLf;
    for (const XlsColumn& column : columns) {
        buffer += "  <td width=";
        AppendNumber(buffer, Width(column));
        buffer += " style='width:";
        AppendNumber(buffer, Points(Width(column)));
        buffer += "pt";
        CloseCellStyle(buffer, column.title);
        AppendEscaped(buffer, column.title);
        buffer += "</td>";
        buffer += kCrLf;
    }
    buffer += "</tr>";
    buffer += kCrLf;

    for (const std::vector<Text>& row : rows) {
        buffer += "<tr height=19 style='mso-height-source:userset;height:14.25pt'> ";
        buffer += kCrLf;
        buffer += "  <td height=19 style='height:14.25pt";
        CloseCellStyle(buffer, CellOf(row, 0));
        AppendEscaped(buffer, CellOf(row, 0));
        buffer += "</td>";
        buffer += kCrLf;
        for (std::size_t c = 1; c < columns.size(); ++c) {
            AppendPlainCellStart(buffer, CellOf(row, c));
            AppendEscaped(buffer, CellOf(row, c));
            buffer += "</td>";
            buffer += kCrLf;
        }
        buffer += "</tr>";
        buffer += kCrLf;
        if (buffer.size() >= kFlushAt) {
            Flush(out, buffer);
        }
    }
    buffer += " <![endif]>\r\n</table>\r\n</body>\r\n</html>";
    Flush(out, buffer);
}

} // namespace dalmiro
