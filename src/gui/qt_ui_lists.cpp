// QtUi's operations on combo boxes, list views and progress bars.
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
        return list == nullptr ? 0 : list->rowCount();
    });
}

Text QtUi::ListCellText(ControlId control, int row, int column) {
    return OnGuiThread(context_.get(), [&]() -> Text {
        auto* list = Find<ListView>(control);
        return list == nullptr ? Text() : ToGbk(list->CellText(row, column));
    });
}

void QtUi::SetListCellText(ControlId control, int row, int column, const Text& text) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->SetCellText(row, column, FromGbk(text));
    });
}

int QtUi::ListAppendRow(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? -1 : list->AppendRow();
    });
}

void QtUi::ListDeleteRow(ControlId control, int row) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->DeleteRow(row);
    });
}

void QtUi::ListClear(ControlId control) {
    OnGuiThread(context_.get(), [&] {
        if (auto* list = Find<ListView>(control))
            list->Clear();
    });
}

int QtUi::ListColumnCount(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        return list == nullptr ? 0 : list->columnCount();
    });
}

Text QtUi::ListColumnTitle(ControlId control, int column) {
    return OnGuiThread(context_.get(), [&]() -> Text {
        auto* list = Find<ListView>(control);
        if (list == nullptr || column < 0 || column >= list->columnCount())
            return {};
        const QTableWidgetItem* header = list->horizontalHeaderItem(column);
        return header == nullptr ? Text() : ToGbk(header->text());
    });
}

int QtUi::ListColumnWidth(ControlId control, int column) {
    return OnGuiThread(context_.get(), [&] {
        auto* list = Find<ListView>(control);
        if (list == nullptr || column < 0 || column >= list->columnCount())
            return 0;
        return list->horizontalHeader()->sectionSize(column);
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
