#include "lists/xlsx_workbook.h"

#include "lists/number_cell.h"
#include "lists/whole_file.h"

#include <xlsxwriter.h>

#include <locale.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace dalmiro {
namespace {

struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
// A workbook not yet closed; closing (which writes the file) releases it.
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The library writes the numbers of the sheet's XML with the C library's formatted output, which
// follows the numeric locale: under one with a decimal comma (the process takes the user's locale
// when the interface starts) 0.35 would be written "0,35" and the workbook would not open. While
// the workbook is written, this thread uses the "C" numeric locale.
class CNumbersOnThisThread {
  public:
    CNumbersOnThisThread() {
        const locale_t base = duplocale(uselocale(nullptr));
        if (base == locale_t{})
            return;
        numbers_ = newlocale(LC_NUMERIC_MASK, "C", base);
        if (numbers_ == locale_t{}) {
            freelocale(base);
            return;
        }
        previous_ = uselocale(numbers_);
    }
    ~CNumbersOnThisThread() {
        if (numbers_ == locale_t{})
            return;
        uselocale(previous_);
        freelocale(numbers_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

  private:
    locale_t numbers_{};
    locale_t previous_{};
};

lxw_color_t LxwColour(Colour colour) {
    return static_cast<lxw_color_t>(RedOf(colour)) << 16 |
           static_cast<lxw_color_t>(GreenOf(colour)) << 8 |
           static_cast<lxw_color_t>(BlueOf(colour));
}

// The number format showing exactly `decimals` digits after the point ("0", "0.00").
std::string NumberFormat(int decimals) {
    return decimals <= 0 ? std::string("0")
                         : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// The workbook's cell formats, made once for each combination a cell needs. The workbook owns
// them.
class Formats {
  public:
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {}

    // `decimals`: as NumberCell's; nothing for a text cell. `colour`: none for plain cells.
    lxw_format* For(std::optional<int> decimals, const XlsxCellColour* colour) {
        if (!decimals.has_value() && colour == nullptr)
            return nullptr;
        const Key key{decimals.value_or(kText), colour != nullptr,
                      colour != nullptr ? colour->text : 0,
                      colour != nullptr ? colour->background.value_or(kNoFill) : kNoFill};
        const auto known = made_.find(key);
        if (known != made_.end())
            return known->second;
        lxw_format* format = workbook_add_format(workbook_);
        if (format == nullptr)
            return nullptr;
        if (decimals.has_value() && *decimals >= 0)
            format_set_num_format(format, NumberFormat(*decimals).c_str());
        if (colour != nullptr) {
            format_set_font_color(format, LxwColour(colour->text));
            if (colour->background.has_value()) {
                format_set_pattern(format, LXW_PATTERN_SOLID);
                format_set_bg_color(format, LxwColour(*colour->background));
            }
        }
        made_.emplace(key, format);
        return format;
    }

  private:
    static constexpr int kText = -2;
    static constexpr Colour kNoFill = 0xFFFFFFFFu; // no Colour has a top byte
    using Key = std::tuple<int, bool, Colour, Colour>;
    lxw_workbook* workbook_;
    std::map<Key, lxw_format*> made_;
};

bool WriteSheet(lxw_workbook* workbook, std::span<const XlsColumn> columns,
                std::span<const std::vector<Text>> rows, std::span<const XlsxCellColour> colours) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    if (sheet == nullptr)
        return false;
    if (rows.size() + 1 > LXW_ROW_MAX || columns.size() > LXW_COL_MAX)
        return false;
    Formats formats(workbook);

    for (std::size_t column = 0; column < columns.size(); ++column) {
        const auto at = static_cast<lxw_col_t>(column);
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        const int width = columns[column].width;
        if (worksheet_set_column_pixels_opt(sheet, at, at,
                                            static_cast<uint32_t>(std::max(width, 0)), nullptr,
                                            width > 0 ? nullptr : &hidden) != LXW_NO_ERROR)
            return false;
    }
    worksheet_freeze_panes(sheet, 1, 0);

    for (std::size_t column = 0; column < columns.size(); ++column) {
        const std::string title = GbkToUtf8(columns[column].title);
        if (!title.empty() && worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                                                     title.c_str(), nullptr) != LXW_NO_ERROR)
            return false;
    }

    // The colours in row, then column order, walked beside the cells (constant-memory mode writes
    // row after row).
    std::vector<XlsxCellColour> ordered(colours.begin(), colours.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    auto nextColour = ordered.cbegin();

    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto sheetRow = static_cast<lxw_row_t>(row + 1);
        while (nextColour != ordered.cend() && nextColour->row < static_cast<int>(row))
            ++nextColour;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            while (nextColour != ordered.cend() && nextColour->row == static_cast<int>(row) &&
                   nextColour->column < static_cast<int>(column))
                ++nextColour;
            const XlsxCellColour* colour = nextColour != ordered.cend() &&
                                                   nextColour->row == static_cast<int>(row) &&
                                                   nextColour->column == static_cast<int>(column)
                                               ? &*nextColour
                                               : nullptr;
            const Text empty;
            const Text& cell = column < rows[row].size() ? rows[row][column] : empty;
            const auto sheetColumn = static_cast<lxw_col_t>(column);
            lxw_error error = LXW_NO_ERROR;
            if (const std::optional<NumberCell> number = NumberInCell(cell)) {
                error = worksheet_write_number(sheet, sheetRow, sheetColumn, number->value,
                                               formats.For(number->decimals, colour));
            } else if (!cell.empty()) {
                error = worksheet_write_string(sheet, sheetRow, sheetColumn,
                                               GbkToUtf8(cell).c_str(), formats.For({}, colour));
            } else if (colour != nullptr) {
                error =
                    worksheet_write_blank(sheet, sheetRow, sheetColumn, formats.For({}, colour));
            }
            if (error != LXW_NO_ERROR)
                return false;
        }
    }
    return true;
}

} // namespace

bool WriteXlsxWorkbook(const std::string& path, std::span<const XlsColumn> columns,
                       std::span<const std::vector<Text>> rows,
                       std::span<const XlsxCellColour> colours) {
    return WriteFileWholeThrough(path, [&](const std::string& temporary) {
        lxw_workbook_options options{};
        // Each row goes to the sheet's file as it is finished, so that 100,000 rows take little
        // memory and time; the strings are stored in their cells.
        options.constant_memory = LXW_TRUE;
        const CNumbersOnThisThread numbers;
        Workbook workbook(workbook_new_opt(temporary.c_str(), &options));
        if (!workbook || !WriteSheet(workbook.get(), columns, rows, colours))
            return false;
        return workbook_close(workbook.release()) == LXW_NO_ERROR;
    });
}

} // namespace dalmiro
