#include "gui/dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <vector>

namespace dalmiro {
namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// One "description|patterns" pair of a filter that a file dialog shows: one with patterns.
struct ShownFilter {
    QString description; // trimmed
    QString patterns;    // trimmed, separated by ';'
};

std::vector<ShownFilter> ShownFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    std::vector<ShownFilter> shown;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i + 1].trimmed().isEmpty())
            shown.push_back({parts[i].trimmed(), parts[i + 1].trimmed()});
    }
    return shown;
}

// Which of the filters shown has the description `description`, or -1.
int ShownFilterIndex(const QString& filter, const QString& description) {
    const std::vector<ShownFilter> shown = ShownFilters(filter);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].description == description.trimmed())
            return static_cast<int>(i);
    }
    return -1;
}

// QFileSystemModel's columns: name, size, type, date modified.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// The file dialog's files with their sizes and dates written in the program's locale (Qt's
// default one): Qt's file model writes them in the system's, "13 Dec 2026 04:38" on a system set
// to English.
class FilesInProgramLocale final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            if (files->isDir(file))
                break;
            return QLocale().formattedDataSize(files->size(file));
        case kDateColumn:
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt sizes the file dialog's date column for "10/29/81 02:02PM", narrower than a date in the
// program's locale, which it then shows cut ("2026/1… 05:28"): wide enough for the widest date,
// with the room taken from the names' column, which Qt makes generous.
void FitDateColumn(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr)
        return;
    const QString widest =
        QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58)), QLocale::ShortFormat);
    const QFontMetrics metrics = view->fontMetrics();
    // The cell's own margins, and room for one more digit.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int needed =
        metrics.horizontalAdvance(widest) + margins + metrics.horizontalAdvance(QLatin1Char('0'));
    QHeaderView* header = view->header();
    const int more = needed - header->sectionSize(kDateColumn);
    if (more <= 0)
        return;
    header->resizeSection(kDateColumn, needed);
    header->resizeSection(kNameColumn, std::max(header->sectionSize(kNameColumn) - more,
                                                metrics.horizontalAdvance(widest)));
}

} // namespace

QString DefaultSuffix(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {};
    const QString first = parts[1].split(QLatin1Char(';')).constFirst().trimmed();
    const QString suffix = first.mid(2);
    if (!first.startsWith(QStringLiteral("*.")) || suffix.isEmpty() ||
        suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')))
        return {};
    return suffix;
}

MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MessageButtons buttons, MessageIcon icon) {
    QMessageBox box(QtIcon(icon), caption, text, QMessageBox::NoButton, owner);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton answer =
        clicked == nullptr ? QMessageBox::NoButton : box.standardButton(clicked);
    switch (answer) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        break;
    }
    // Closed without a button: the harmless answer of the buttons shown.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}

std::optional<QString> AskLine(QWidget* owner, const QString& prompt, const QString& caption,
                               const QString& initial) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, initial, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

QString QtNameFilter(const QString& filter) {
    QStringList filters;
    for (const ShownFilter& shown : ShownFilters(filter)) {
        filters << QStringLiteral("%1 (%2)").arg(
            shown.description, QString(shown.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

QString FilterSuffix(const QString& filter, int index) {
    const std::vector<ShownFilter> shown = ShownFilters(filter);
    if (index < 0 || index >= static_cast<int>(shown.size()))
        return {};
    const ShownFilter& chosen = shown[static_cast<std::size_t>(index)];
    return DefaultSuffix(chosen.description + QLatin1Char('|') + chosen.patterns);
}

std::optional<QString> AskFilePath(QWidget* owner, FileDialogMode mode, const QString& title,
                                   const QString& filter, const QString& defaultFileName,
                                   const QString& defaultSuffix, OverwritePrompt overwrite,
                                   int* chosenFilter) {
    QFileDialog dialog(owner, title);
    // The dialog takes the proxy as its child.
    dialog.setProxyModel(std::make_unique<FilesInProgramLocale>().release());
    FitDateColumn(dialog);
    dialog.setAcceptMode(mode == FileDialogMode::Save ? QFileDialog::AcceptSave
                                                      : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == FileDialogMode::Save ? QFileDialog::AnyFile
                                                    : QFileDialog::ExistingFile);
    // Qt shows a filter as its description followed by its patterns in parentheses, unless it
    // finds them at the description's end: "Microsoft Excel（*.xls）" (full-width parentheses)
    // would read "Microsoft Excel（*.xls） (*.xls)". The description alone is shown, exactly as
    // the program's text gives it; the box and the chosen filter then speak in descriptions.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QString nameFilter = QtNameFilter(filter);
    if (!nameFilter.isEmpty())
        dialog.setNameFilter(nameFilter);
    // A name typed without extension gets the one asked for, or the first filter's ("*.xls"
    // gives ".xls").
    const QString suffix = defaultSuffix.isEmpty() ? DefaultSuffix(filter) : defaultSuffix;
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    // Another filter chosen: a name typed without extension gets that filter's, so that
    // "报表" under "Excel 工作簿（*.xlsx）" becomes "报表.xlsx" (and the question before replacing
    // a file asks about that name).
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        const QString filterSuffix = FilterSuffix(filter, ShownFilterIndex(filter, chosen));
        dialog.setDefaultSuffix(filterSuffix.isEmpty() ? suffix : filterSuffix);
    });
    // Qt's save dialog asks before replacing a file unless told not to.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, overwrite == OverwritePrompt::DontAsk);
    if (!defaultFileName.isEmpty())
        dialog.selectFile(defaultFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    if (chosenFilter != nullptr)
        *chosenFilter = std::max(0, ShownFilterIndex(filter, dialog.selectedNameFilter()));
    return path;
}

} // namespace dalmiro
