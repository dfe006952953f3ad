#pragma once
// The rows of a list view, kept the way the program keeps texts: each cell as GBK `Text`,
// converted to QString only when the view asks for a cell it paints (data()), so a list of
// 100,000 rows costs no conversion beyond the rows on screen.
//
// Every change tells the view in one notification: appending rows is one insertion, deleting one
// run of rows one removal, deleting scattered rows, replacing or clearing the rows one reset,
// writing one cell a change of that cell, writing several cells of a row a change of those cells,
// and a reorder a change of the cells in place (the rows move, the positions, and with them the
// selection, stay).
//
// Cell colours (app/cell_colours.h) are kept beside the rows and in step with them, and answer
// the foreground and background roles. Colouring a cell tells the view of that one cell, except
// the first colouring of a list, which changes how every cell paints.
#include "app/cell_colours.h"
#include "util/text.h"

#include <QAbstractTableModel>

#include <optional>
#include <span>
#include <vector>

namespace dalmiro {

struct ColumnSpec;

// One row of a list: its cells, one per column. A row moves and goes as a whole; its cell colours
// move and go with it in `CellColours`.
struct ListRow {
    std::vector<Text> cells;
};

class ListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    ListModel(std::span<const ColumnSpec> columns, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return static_cast<int>(titles_.size()); }
    // Reads outside the list give the empty text; writes outside it are ignored.
    const Text& Cell(int row, int column) const;
    void SetCell(int row, int column, Text text);
    void SetRowTexts(int row, int firstColumn, std::vector<Text> texts);
    const Text& Title(int column) const;
    void SetTitle(int column, Text title);

    std::vector<std::vector<Text>> Rows() const;
    std::vector<Text> ColumnTexts(int column) const; // nothing for a column the list lacks
    // Appends the rows (fitted to the columns); returns the index of the first.
    int AppendRows(std::vector<std::vector<Text>> rows);
    void ReplaceRows(std::vector<std::vector<Text>> rows);
    // Deletes these rows: inside the list, ascending, each once (RowsToDelete).
    void DeleteRows(const std::vector<int>& rows);
    // New row i is old row order[i]; anything but a permutation of the rows changes nothing.
    // Returns whether the rows moved.
    bool ReorderRows(const std::vector<int>& order);
    void Clear();

    // The list's own text and background colours (its view's palette): what a cell set to them
    // goes back to, and what a cell without colours paints on.
    void SetOwnColours(const ListPalette& own) { own_ = own; }
    const ListPalette& OwnColours() const { return own_; }
    void SetCellColour(int row, int column, Colour text, std::optional<Colour> background);
    // Nothing while the list paints as usual.
    std::optional<CellPaint> CellPaintAt(int row, int column) const;
    std::vector<ColouredCell> ColouredCells() const { return colours_.ColouredCells(); }

  private:
    bool Inside(int row, int column) const;

    std::vector<Text> titles_;
    std::vector<ListRow> rows_;
    CellColours colours_;
    ListPalette own_;
};

} // namespace dalmiro
