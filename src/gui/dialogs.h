#pragma once
// The program's modal dialogs: message boxes, a one-line question and the file dialogs. Every
// text here is already a QString; the Ui converts at its boundary.
#include "app/ui.h"

#include <QString>

#include <optional>

class QWidget;

namespace dalmiro {

MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MessageButtons buttons, MessageIcon icon);

// The text entered, or nothing when cancelled.
std::optional<QString> AskLine(QWidget* owner, const QString& prompt, const QString& caption,
                               const QString& initial);

// "desc|*.ext|desc2|*.a;*.b" pairs as a Qt name filter ("desc (*.ext);;desc2 (*.a *.b)"). The
// file dialogs show each by its description alone (AskFilePath).
QString QtNameFilter(const QString& filter);

// The extension of the filter's first pattern when it is one plain "*.ext", else empty.
QString DefaultSuffix(const QString& filter);

// The extension of the `index`th filter shown (pairs without patterns are not shown) when its
// first pattern is one plain "*.ext", else empty.
QString FilterSuffix(const QString& filter, int index);

// The chosen path, or nothing when cancelled. A typed name without extension gets
// `defaultSuffix`, or the first filter's extension when that is empty (DefaultSuffix); once the
// user picks another filter, that filter's extension where it has one. The filters show by their
// descriptions, exactly as given. A save dialog asks before
// replacing an existing file unless told not to. `chosenFilter`, when given, receives the index
// of the filter shown when the dialog was accepted.
std::optional<QString> AskFilePath(QWidget* owner, FileDialogMode mode, const QString& title,
                                   const QString& filter, const QString& defaultFileName,
                                   const QString& defaultSuffix = {},
                                   OverwritePrompt overwrite = OverwritePrompt::Ask,
                                   int* chosenFilter = nullptr);

} // namespace dalmiro
