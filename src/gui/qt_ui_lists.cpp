// QtUi's operations on combo boxes, list views (cell colours included) and progress bars.
#include "gui/gui_text.h"
#include "gui/gui_thread.h"
#include "gui/list_view.h"
#include "gui/progress_bar.h"
#include "gui/qt_ui.h"

#include <QComboBox>
#include <QHeaderView>

namespace dalmiro {

// ---- combo boxes ----

int QtUi::ComboSelectedIndex(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* combo = Find<QComboBox>(control);
        return combo == nullptr ? -1 : combo->currentIndex();
    });
}

void QtUi::SetComboSelectedIndex(ControlId control, int index) {
    OnGuiThread(context_.get(), [&] {
        if (auto* combo = Find<QComboBox>(control))
            combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    });
}

Text QtUi::ComboItemText(ControlId control, int index) {
    return OnGuiThread(context_.get(), [&]() -> Text {
        auto* combo = Find<QComboBox>(control);
        if (combo == nullptr || index < 0 || index >= combo->count())
            return {};
        return ToGbk(combo->itemText(index));
    });
}

int QtUi::ComboItemCount(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* combo = Find<QComboBox>(control);
        return combo == nullptr ? 0 : combo->count();
    });
}

void QtUi::ComboClear(ControlId control) {
    OnGuiThread(context_.get(), [&] {
        if (auto* combo = Find<QComboBox>(control))
            combo->clear();
    });
}

void QtUi::ComboInsertItem(ControlId control, int index, const Text& text) {
    OnGuiThread(context_.get(), [&] {
        auto* combo = Find<QComboBox>(control);
        if (combo == nullptr)
            return;
        // An index outside the items appends. Inserting never selects: Qt would select the first
        // item put into an empty box, the program's boxes stay unselected until the user chooses.
        const int at = index >= 0 && index <= combo->count() ? index : combo->count();
        const bool noneSelected = combo->currentIndex() < 0;
        combo->insertItem(at, FromGbk(text));
        if (noneSelected)
            combo->setCurrentIndex(-1);
    });
}

// ---- list views ----

int QtUi::ListSelectedRow(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? -1 : list->SelectedRow();
    });
}

std::vector<int> QtUi::ListSelectedRows(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? std::vector<int>() : list->SelectedRows();
    });
}

void QtUi::SetListSelectedRow(ControlId control, int row) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->SelectOnly(row);
    });
}

int QtUi::ListRowCount(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? 0 : list->Model().RowCount();
    });
}

Text QtUi::ListCellText(ControlId control, int row, int column) {
    return OnGuiThread(context_.get(), [&]() -> Text {
        auto* list = Find<ListView>(control);
        return list == nullptr ? Text() : list->Model().Cell(row, column);
    });
}

void QtUi::SetListCellText(ControlId control, int row, int column, const Text& text) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->Model().SetCell(row, column, text);
    });
}

int QtUi::ListAppendRow(ControlId control) {
    return ListAppendRows(control, std::vector<std::vector<Text>>(1));
}

void QtUi::ListDeleteRow(ControlId control, int row) {
    ListDeleteRows(control, {row});
}

void QtUi::ListClear(ControlId control) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->Model().Clear();
    });
}

int QtUi::ListColumnCount(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? 0 : list->Model().ColumnCount();
    });
}

Text QtUi::ListColumnTitle(ControlId control, int column) {
    return OnGuiThread(context_.get(), [&]() -> Text {
        auto* list = Find<ListView>(control);
        return list == nullptr ? Text() : list->Model().Title(column);
    });
}

void QtUi::SetListColumnTitle(ControlId control, int column, const Text& title) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->Model().SetTitle(column, title);
    });
}

int QtUi::ListColumnWidth(ControlId control, int column) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        if (list == nullptr || column < 0 || column >= list->Model().ColumnCount())
            return 0;
        return list->horizontalHeader()->sectionSize(column);
    });
}

int QtUi::ListAppendRows(ControlId control, std::vector<std::vector<Text>> rows) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? -1 : list->Model().AppendRows(std::move(rows));
    });
}

std::vector<std::vector<Text>> QtUi::ListRows(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? std::vector<std::vector<Text>>() : list->Model().Rows();
    });
}

std::vector<Text> QtUi::ListColumnTexts(ControlId control, int column) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? std::vector<Text>() : list->Model().ColumnTexts(column);
    });
}

void QtUi::ListReplaceRows(ControlId control, std::vector<std::vector<Text>> rows) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->Model().ReplaceRows(std::move(rows));
    });
}

void QtUi::ListDeleteRows(ControlId control, std::vector<int> rows) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->DeleteRows(std::move(rows));
    });
}

void QtUi::ListReorderRows(ControlId control, const std::vector<int>& order) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->Model().ReorderRows(order);
    });
}

void QtUi::SetListRowTexts(ControlId control, int row, int firstColumn, std::vector<Text> texts) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->Model().SetRowTexts(row, firstColumn, std::move(texts));
    });
}

void QtUi::SetCellColour(ControlId control, int row, int column, Colour text,
                         std::optional<Colour> background) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->SetCellColour(row, column, text, background);
    });
}

std::vector<ColouredCell> QtUi::ListColouredCells(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? std::vector<ColouredCell>() : list->Model().ColouredCells();
    });
}

// ---- progress bars ----

void QtUi::SetProgressMaximum(ControlId control, int maximum) {
    OnGuiThread(context_.get(), [&] {
        if (auto* bar = Find<ProgressBar>(control))
            bar->SetMaximum(maximum);
    });
}

int QtUi::ProgressMaximum(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* bar = Find<ProgressBar>(control);
        return bar == nullptr ? 0 : bar->Maximum();
    });
}

void QtUi::SetProgressPosition(ControlId control, int position) {
    OnGuiThread(context_.get(), [&] {
        if (auto* bar = Find<ProgressBar>(control))
            bar->SetPosition(position);
    });
}

int QtUi::ProgressPosition(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* bar = Find<ProgressBar>(control);
        return bar == nullptr ? 0 : bar->Position();
    });
}

} // namespace dalmiro
