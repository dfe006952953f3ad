#pragma once
// The program speaks Chinese whatever the system's language: Qt's own texts, the buttons and
// labels that Qt itself puts on message boxes, input dialogs and file dialogs (确定/取消/是/否
// instead of OK/Cancel/Yes/No), and the locale that writes dates and sizes and gives the browser
// engine its language.
#include <QTranslator>

#include <memory>

namespace dalmiro {

// Makes Chinese (China) Qt's default locale: dates and sizes in the file dialogs, the type names
// of files, and the language of the browser engine, which takes it when it starts (its own pages
// and the Accept-Language it sends). Called at start-up, before the first browser view.
void UseChineseLocale();

// Loads Qt's Chinese translations (qtbase_zh_CN) from Qt's translations folder, with the few
// texts that file lacks (the file dialog's "Folder"), and installs them in the running
// application; they stay installed while the returned translator lives. Null when the file is
// missing or unreadable: Qt's English texts stay then.
std::unique_ptr<QTranslator> InstallQtChineseTexts();

// Where InstallQtChineseTexts looks for its file, for the message when it is missing.
QString QtChineseTextsPath();

} // namespace dalmiro
