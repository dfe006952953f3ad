#include "gui/list_view.h"

#include "app/layout.h"
#include "app/list_row_rules.h"
#include "gui/qt_colour.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace dalmiro {

ListView::ListView(QWidget* parent, std::span<const ColumnSpec> columns)
    // The model is a Qt child of the view, which deletes it.
    : QTableView(parent), model_(std::make_unique<ListModel>(columns, this).release()) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false); // the program sorts by its own rules
    setWordWrap(false);
    setShowGrid(true);
    QHeaderView* rowHeader = verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed); // no row is measured: all are 20 high
    rowHeader->setDefaultSectionSize(20);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0); // a zero-wide column stays zero wide
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        setColumnWidth(i, columns[static_cast<size_t>(i)].width);
    TellOwnColours();
}

int ListView::SelectedRow() const {
    if (const int current = currentIndex().row();
        current >= 0 && selectionModel()->isRowSelected(current, QModelIndex()))
        return current;
    std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> ListView::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListView::SelectOnly(int row) {
    clearSelection();
    if (row < 0 || row >= model_->RowCount())
        return;
    selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
}

void ListView::SelectRows(const std::vector<int>& rows, int current) {
    // One selection of runs of rows, so that a selection of many rows is one call.
    QItemSelection selection;
    const int lastColumn = model_->ColumnCount() - 1;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        selection.select(model_->index(rows[i], 0), model_->index(rows[end - 1], lastColumn));
        i = end;
    }
    if (current >= 0)
        selectionModel()->setCurrentIndex(model_->index(current, 0), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void ListView::DeleteRows(std::vector<int> rows) {
    const std::vector<int> doomed = RowsToDelete(std::move(rows), model_->RowCount());
    if (doomed.empty())
        return;
    const std::vector<int> selected = RowsAfterDeletion(SelectedRows(), doomed);
    const std::vector<int> current = RowsAfterDeletion({currentIndex().row()}, doomed);
    model_->DeleteRows(doomed);
    // Scattered rows go by a reset of the model, which forgets the selection: put it back.
    SelectRows(selected, current.empty() ? -1 : current.front());
}

void ListView::SetCellColour(int row, int column, Colour text, std::optional<Colour> background) {
    // A skin's palette reaches the view when it is polished; measure against that one.
    ensurePolished();
    TellOwnColours();
    model_->SetCellColour(row, column, text, background);
}

void ListView::TellOwnColours() {
    model_->SetOwnColours(
        {FromQColor(palette().color(QPalette::Text)), FromQColor(palette().color(QPalette::Base))});
}

void ListView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        TellOwnColours();
}

void ListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    // A row outside the selection becomes the selection; a row inside it keeps the selection
    // (for the commands on every selected row) and becomes the row the one-row commands act on.
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0 && !selectionModel()->isRowSelected(row, QModelIndex()))
        SelectOnly(row);
    else if (row >= 0)
        selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::NoUpdate);
    event->accept();
    emit rightClicked(row);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedAt(rowAt(event->position().toPoint().y()));
}

} // namespace dalmiro
