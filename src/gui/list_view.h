#pragma once
// A list view in report view: rows of text cells under clickable column headers, on the
// program's own ListModel. Whole rows are selected, several at a time; nothing is edited in place
// and Qt never sorts (the program sorts by its own rules). A right click first selects the row
// under the cursor (keeping a multi-row selection it falls into) and then reports it, so the popup
// menu that follows always acts on the row the user pointed at. Assistive technology reads the
// list as a table with its cells. Coloured cells paint from the model's colour roles; the list's
// own colours, which they are measured against, are its palette's text and base.
#include "gui/list_model.h"

#include <QTableView>

#include <optional>
#include <span>
#include <vector>

namespace dalmiro {

class ListView : public QTableView {
    Q_OBJECT
  public:
    ListView(QWidget* parent, std::span<const ColumnSpec> columns);

    ListModel& Model() { return *model_; }
    const ListModel& Model() const { return *model_; }

    // The row a one-row command acts on: the current row (the one last clicked or right-clicked)
    // when it is selected, otherwise the first selected row; -1 when none is selected.
    int SelectedRow() const;
    std::vector<int> SelectedRows() const; // ascending
    void SelectOnly(int row);              // -1 clears the selection
    // Deletes the rows (any order, duplicates and rows outside ignored); the selected rows that
    // stay keep their selection.
    void DeleteRows(std::vector<int> rows);
    // Colours one cell (ListModel::SetCellColour) against the colours the list now paints with.
    void SetCellColour(int row, int column, Colour text, std::optional<Colour> background);

  signals:
    void rightClicked(int row);    // row under the cursor, -1 over empty space
    void doubleClickedAt(int row); // row under the cursor, -1 over empty space

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void SelectRows(const std::vector<int>& rows, int current);
    void TellOwnColours(); // the palette's text and base, to the model

    ListModel* model_; // owned by this view (its Qt child)
};

} // namespace dalmiro
