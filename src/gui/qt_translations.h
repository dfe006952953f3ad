#pragma once
// Qt's own texts in Chinese: the buttons and labels that Qt itself puts on message boxes, input
// dialogs and file dialogs (确定/取消/是/否 instead of OK/Cancel/Yes/No), as the rest of the
// program speaks.
#include <QTranslator>

#include <memory>

namespace dalmiro {

// Loads Qt's Chinese translations (qtbase_zh_CN) from Qt's translations folder and installs them
// in the running application; they stay installed while the returned translator lives. Null
// when the file is missing or unreadable: Qt's English texts stay then.
std::unique_ptr<QTranslator> InstallQtChineseTexts();

// Where InstallQtChineseTexts looks for its file, for the message when it is missing.
QString QtChineseTextsPath();

} // namespace dalmiro
