// Qt's own dialogs speak Chinese once the program has installed Qt's Chinese texts: the buttons
// of the program's message boxes, its one-line question and its file dialogs, read off the
// dialogs as they show (offscreen).
#include "gui/dialogs.h"
#include "gui/qt_translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace dalmiro {
namespace {

// The texts of the buttons on the modal dialog that `open` shows, which is then closed.
QStringList ButtonTextsOfDialog(const std::function<void()>& open) {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !button->text().isEmpty())
                texts << button->text();
        }
        dialog->close();
    });
    open();
    texts.sort();
    return texts;
}

TEST(QtChineseTexts, DialogButtonsReadInChinese) {
    const std::unique_ptr<QTranslator> translator = InstallQtChineseTexts();
    ASSERT_NE(translator, nullptr)
        << "Qt's Chinese texts are missing: " << QtChineseTextsPath().toStdString()
        << " (Debian package qt6-translations-l10n)";
    const QString caption = QStringLiteral("信息：");
    const struct {
        const char* name;
        std::function<void()> open;
        QStringList buttons;
    } cases[] = {
        {"message box with OK",
         [&] { ShowMessageBox(nullptr, "x", caption, MessageButtons::Ok, MessageIcon::None); },
         {"确定"}},
        {"message box with OK and Cancel",
         [&] {
             ShowMessageBox(nullptr, "x", caption, MessageButtons::OkCancel, MessageIcon::Question);
         },
         {"取消", "确定"}},
        {"message box with Yes and No",
         [&] {
             ShowMessageBox(nullptr, "x", caption, MessageButtons::YesNo, MessageIcon::Question);
         },
         {"否(&N)", "是(&Y)"}},
        {"the one-line question", [&] { AskLine(nullptr, "x", caption, "1.5"); }, {"取消", "确定"}},
        {"saving a file",
         [] { AskFilePath(nullptr, FileDialogMode::Save, "x", "Excel|*.xls", "a.xls"); },
         {"取消", "保存(&S)"}},
        {"opening a file",
         [] { AskFilePath(nullptr, FileDialogMode::Open, "x", "txt|*.txt", ""); },
         {"取消", "打开(&O)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(ButtonTextsOfDialog(c.open), expected);
    }
}

} // namespace
} // namespace dalmiro
