#pragma once
// The colours of one list's cells, kept by both Ui implementations so that they paint alike.
//
// A list is painted as usual until one of its cells is coloured. From then on the list is a
// coloured list: a cell with colours of its own paints them, and every other cell paints black
// text on the list's background, whatever the list's own text colour. Each cell has at most one
// entry; setting a cell to the list's own text colour with the list's background (or no
// background) removes its entry. A cell given no background paints on the list's background.
//
// Colours belong to their rows: rows appended come uncoloured, rows deleted take their colours
// with them, a reorder moves the colours with their rows, and clearing the list (or replacing all
// its rows) removes every colour and makes it a list never coloured. The owner calls the row
// operations below with every change of its rows, so that they stay in step.
#include "app/colour.h"

#include <optional>
#include <vector>

namespace dalmiro {

// The colours a cell paints with.
struct CellPaint {
    Colour text = colours::kBlack;
    Colour background = colours::kWhite;
    bool operator==(const CellPaint&) const = default;
};

// A list's own colours: its text and its background.
struct ListPalette {
    Colour text = colours::kBlack;
    Colour background = colours::kWhite;
    bool operator==(const ListPalette&) const = default;
};

// A cell with colours of its own, as it was given them: its text colour and background (none:
// the list's background).
struct ColouredCell {
    int row = 0;
    int column = 0;
    Colour text = colours::kBlack;
    std::optional<Colour> background;
    bool operator==(const ColouredCell&) const = default;
};

// What a colouring changed on screen.
enum class ColourChange {
    None,      // nothing (a cell outside the list, or the colours it already had)
    Cell,      // the one cell
    WholeList, // every cell: the list was painted as usual until now
};

class CellColours {
  public:
    explicit CellColours(int columnCount = 0, int rowCount = 0);

    int RowCount() const { return rowCount_; }
    bool IsColoured() const { return coloured_; }

    // Gives the cell its text colour and background (none: the list's background), or removes
    // its entry when these are the list's own colours. A cell outside the list is ignored.
    ColourChange Set(int row, int column, Colour text, std::optional<Colour> background,
                     const ListPalette& own);
    // What the cell paints; nothing for a list never coloured (or a cell outside the list), which
    // paints as usual.
    std::optional<CellPaint> Paint(int row, int column, const ListPalette& own) const;
    // Every cell with colours of its own, by row, then in the order they were first coloured.
    std::vector<ColouredCell> ColouredCells() const;

    // ---- the rows, in step with the list's ----
    void AppendRows(int count);
    // `rows`: inside the list, ascending, each once (as RowsToDelete gives them).
    void DeleteRows(const std::vector<int>& rows);
    // New row i is old row order[i]; anything but a permutation of the rows changes nothing.
    bool ReorderRows(const std::vector<int>& order);
    // The list now holds `rowCount` new rows and no colours (cleared, or all rows replaced).
    void Reset(int rowCount);

  private:
    struct Entry {
        int column = 0;
        Colour text = colours::kBlack;
        std::optional<Colour> background; // none: the list's background
        bool operator==(const Entry&) const = default;
    };
    using RowEntries = std::vector<Entry>; // at most one per column

    int columns_;
    int rowCount_;
    bool coloured_ = false;
    std::vector<RowEntries> rows_; // one per row once coloured, nothing before
};

} // namespace dalmiro
