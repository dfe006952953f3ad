/*
 * Makes Chinese (China) Qt's default locale and loads Qt's own Chinese translation file from Qt's
 * translations folder into a translator subclass. That subclass answers a fixed list of
 * file-dialog texts itself and passes every other lookup to the loaded file. QtChineseTextsPath
 * builds the same path the load uses, from the same base name and folder, so a missing-file
 * message names the file that was looked for.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

namespace dalmiro {

namespace {

const QString kQtChineseTexts = QStringLiteral("qtbase_zh_CN");

QString QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// Texts of Qt's that qtbase_zh_CN does not translate (Qt 6.4 renamed their context): the type
// column of the file dialogs.
struct MissingText {
    const char* context;
    const char* source;
    const char* chinese;
};
constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "File", "文件"},
    {"QAbstractFileIconProvider", "File Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
    {"QAbstractFileIconProvider", "Alias", "替身"},
    {"QAbstractFileIconProvider", "Unknown", "未知"},
};

class QtChineseTranslator final : public QTranslator {
  public:
    // The fixed list is checked before the loaded file, so an entry here wins over anything the
    // file holds for the same context and source. A null context or source never matches and falls
    // through to the file.
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        for (const MissingText& text : kMissingTexts) {
            if (context != nullptr && source != nullptr &&
                std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return QString::fromUtf8(text.chinese);
        }
        return QTranslator::translate(context, source, disambiguation, n);
    }
};

} // namespace

void UseChineseLocale() {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

QString QtChineseTextsPath() {
    return QDir(QtTranslationsFolder()).filePath(kQtChineseTexts + QStringLiteral(".qm"));
}

std::unique_ptr<QTranslator> InstallQtChineseTexts() {
    auto translator = std::make_unique<QtChineseTranslator>();
    // On either failure the translator is destroyed with the unique_ptr and null is returned, so
    // nothing stays installed.
    if (!translator->load(kQtChineseTexts, QtTranslationsFolder()) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace dalmiro
