/*
 * Implements the list model declared in gui/list_model.h: rows of GBK texts plus a `CellColours`
 * store kept row for row beside them. Every write checks its row and column against `rows_` and
 * `titles_` before touching them, then emits the one Qt notification that covers the change. Row
 * structure changes go through the begin/end insert, remove or reset calls around the edit, and
 * `colours_` is updated inside that bracket so it never disagrees with `rows_` when the view reads
 * back.
 */
#include "gui/list_model.h"

#include "app/layout.h"
#include "app/list_row_rules.h"
#include "gui/gui_text.h"
#include "gui/qt_colour.h"

#include <algorithm>

namespace dalmiro {
namespace {

// Shared empty text, so that reads outside the list can still return a reference.
const Text kNoText;

// The roles reported when only a cell's colours change, so the view repaints colours without
// refetching display text.
const QList<int> kColourRoles = {Qt::ForegroundRole, Qt::BackgroundRole};

} // namespace

ListModel::ListModel(std::span<const ColumnSpec> columns, QObject* parent)
    : QAbstractTableModel(parent) {
    for (const ColumnSpec& column : columns)
        titles_.push_back(Gbk(column.title));
    // Sized from `ColumnCount()`, so this must follow the loop that fills `titles_`.
    colours_ = CellColours(ColumnCount());
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount();
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Inside(index.row(), index.column()))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const Text& text =
            rows_[static_cast<size_t>(index.row())].cells[static_cast<size_t>(index.column())];
        // An empty cell gives an empty QString without running the GBK conversion.
        return text.empty() ? QString() : FromGbk(text);
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        // No paint means no value for the role, so the view falls back to its own palette.
        const std::optional<CellPaint> paint = CellPaintAt(index.row(), index.column());
        if (!paint)
            return {};
        return ToQColor(role == Qt::ForegroundRole ? paint->text : paint->background);
    }
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= ColumnCount())
        return {};
    return FromGbk(titles_[static_cast<size_t>(section)]);
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    // Rows are selected and read, never edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ListModel::Inside(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

const Text& ListModel::Cell(int row, int column) const {
    return Inside(row, column) ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)]
                               : kNoText;
}

void ListModel::SetCell(int row, int column, Text text) {
    if (!Inside(row, column))
        return;
    rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = std::move(text);
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void ListModel::SetRowTexts(int row, int firstColumn, std::vector<Text> texts) {
    if (row < 0 || row >= RowCount())
        return;
    int first = -1;
    int last = -1;
    std::vector<Text>& cells = rows_[static_cast<size_t>(row)].cells;
    // Texts whose column falls outside the list are skipped. Because `i` ascends, the written
    // columns form one run from `first` to `last`. For example, with 4 columns, `firstColumn` -1
    // and 3 texts, texts[0] is dropped, columns 0 and 1 are written, and a single change covers
    // 0..1.
    for (size_t i = 0; i < texts.size(); ++i) {
        // Computed in long long so that `firstColumn` plus a large `i` cannot overflow int.
        const long long column = static_cast<long long>(firstColumn) + static_cast<long long>(i);
        if (column < 0 || column >= ColumnCount())
            continue;
        cells[static_cast<size_t>(column)] = std::move(texts[i]);
        if (first < 0)
            first = static_cast<int>(column);
        last = static_cast<int>(column);
    }
    if (first >= 0)
        emit dataChanged(index(row, first), index(row, last), {Qt::DisplayRole});
}

const Text& ListModel::Title(int column) const {
    return column >= 0 && column < ColumnCount() ? titles_[static_cast<size_t>(column)] : kNoText;
}

void ListModel::SetTitle(int column, Text title) {
    if (column < 0 || column >= ColumnCount())
        return;
    titles_[static_cast<size_t>(column)] = std::move(title);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

std::vector<std::vector<Text>> ListModel::Rows() const {
    std::vector<std::vector<Text>> rows;
    rows.reserve(rows_.size());
    for (const ListRow& row : rows_)
        rows.push_back(row.cells);
    return rows;
}

std::vector<Text> ListModel::ColumnTexts(int column) const {
    std::vector<Text> texts;
    if (column < 0 || column >= ColumnCount())
        return texts;
    texts.reserve(rows_.size());
    for (const ListRow& row : rows_)
        texts.push_back(row.cells[static_cast<size_t>(column)]);
    return texts;
}

int ListModel::AppendRows(std::vector<std::vector<Text>> rows) {
    const int first = RowCount();
    if (rows.empty())
        return first;
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    // When the new rows do not fit, grow to at least double the capacity so repeated appends stay
    // amortised. For example, size 100, capacity 100 and 10 new rows reserve max(110, 200) = 200.
    if (rows.size() > rows_.capacity() - rows_.size()) // room for many rows, not just these
        rows_.reserve(std::max(rows_.size() + rows.size(), 2 * rows_.capacity()));
    for (std::vector<Text>& cells : rows)
        rows_.push_back({FitRowToColumns(std::move(cells), ColumnCount())});
    // Colours gain the same number of rows inside the insertion bracket, keeping them in step with
    // `rows_`.
    colours_.AppendRows(static_cast<int>(rows.size()));
    endInsertRows();
    return first;
}

void ListModel::ReplaceRows(std::vector<std::vector<Text>> rows) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(rows.size());
    for (std::vector<Text>& cells : rows)
        rows_.push_back({FitRowToColumns(std::move(cells), ColumnCount())});
    colours_.Reset(RowCount());
    endResetModel();
}

void ListModel::DeleteRows(const std::vector<int>& rows) {
    if (rows.empty())
        return;
    const int first = rows.front();
    const int last = rows.back();
    // Rows are ascending and unique (the precondition), so they form one run exactly when their
    // span equals their count. For example, {3,4,5} gives 5-3+1 = 3, while {3,5} gives 3 for 2
    // rows and takes the reset path.
    if (last - first + 1 == static_cast<int>(rows.size())) {
        // One run of rows: the view keeps its selection and scroll position by itself.
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        colours_.DeleteRows(rows);
        endRemoveRows();
        return;
    }
    beginResetModel();
    std::vector<ListRow> kept;
    kept.reserve(rows_.size() - rows.size());
    // Walks every row once alongside the ascending delete list, keeping each row that is not next
    // in it.
    auto next = rows.begin();
    for (int row = 0; row < RowCount(); ++row) {
        if (next != rows.end() && *next == row)
            ++next;
        else
            kept.push_back(std::move(rows_[static_cast<size_t>(row)]));
    }
    rows_ = std::move(kept);
    colours_.DeleteRows(rows);
    endResetModel();
}

bool ListModel::ReorderRows(const std::vector<int>& order) {
    if (!IsRowPermutation(order, RowCount()))
        return false;
    // A valid empty order means a list without rows, so there is nothing to move or announce.
    if (order.empty())
        return true;
    std::vector<ListRow> moved;
    moved.reserve(order.size());
    for (int from : order)
        moved.push_back(std::move(rows_[static_cast<size_t>(from)]));
    rows_ = std::move(moved);
    colours_.ReorderRows(order);
    // Without columns there is no valid index to report the change with.
    if (ColumnCount() > 0)
        emit dataChanged(index(0, 0), index(RowCount() - 1, ColumnCount() - 1));
    return true;
}

void ListModel::Clear() {
    beginResetModel();
    rows_.clear();
    colours_.Reset(0);
    endResetModel();
}

void ListModel::SetCellColour(int row, int column, Colour text, std::optional<Colour> background) {
    // The colour store reports how far the change reaches; an unchanged colour emits nothing.
    switch (colours_.Set(row, column, text, background, own_)) {
    case ColourChange::None:
        return;
    case ColourChange::Cell: {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell, kColourRoles);
        return;
    }
    case ColourChange::WholeList:
        emit dataChanged(index(0, 0), index(RowCount() - 1, ColumnCount() - 1), kColourRoles);
        return;
    }
}

std::optional<CellPaint> ListModel::CellPaintAt(int row, int column) const {
    return colours_.Paint(row, column, own_);
}

} // namespace dalmiro
