#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace dalmiro {

namespace {

const QString kQtChineseTexts = QStringLiteral("qtbase_zh_CN");

QString QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace

QString QtChineseTextsPath() {
    return QDir(QtTranslationsFolder()).filePath(kQtChineseTexts + QStringLiteral(".qm"));
}

std::unique_ptr<QTranslator> InstallQtChineseTexts() {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(kQtChineseTexts, QtTranslationsFolder()) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace dalmiro
