#pragma once
// Which list cells a workbook stores as numbers. A cell is a number when its whole text is one
// plainly written decimal number that a spreadsheet shows back as the same text: an optional
// minus sign, digits without a superfluous leading zero, an optional point with digits on both
// sides, and an optional exponent ("12", "-0.35", "6540", "1e3"). Everything else stays text:
// units and signs around the number ("12.5%", "0.35元", "+5"), separators ("3 | 7", "1,000"),
// leading zeros ("007"), spaces, dashes ("—", "-"), a negative zero, and digit strings too long
// for a double to hold exactly (more than 15 significant digits, such as an item number).
#include <optional>
#include <string_view>

namespace dalmiro {

struct NumberCell {
    double value = 0;
    // Digits after the point as written ("0.50" has 2), so that the cell shows them all;
    // -1 for a number written with an exponent, which shows in the spreadsheet's general form.
    int decimals = 0;
    bool operator==(const NumberCell&) const = default;
};

// The number the whole text spells under the rule above, or nothing for a text cell.
std::optional<NumberCell> NumberInCell(std::string_view text);

} // namespace dalmiro
