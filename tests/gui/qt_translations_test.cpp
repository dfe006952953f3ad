// Qt's own dialogs speak Chinese once the program has made its locale Chinese and installed Qt's
// Chinese texts: the buttons of the program's message boxes, its one-line question and its file
// dialogs, and the file dialogs' sizes, types and dates, read off the dialogs as they show
// (offscreen).
#include "gui/dialogs.h"
#include "gui/qt_translations.h"

#include "support/qt_wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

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

// Qt's file model writes sizes and dates in the system's locale, and its Chinese texts lack the
// type of a folder: the program's file dialogs show all three in Chinese all the same, the dates
// whole.
TEST(QtChineseTexts, FileDialogShowsSizesTypesAndDatesInChinese) {
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    UseChineseLocale();
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    const std::unique_ptr<QTranslator> translator = InstallQtChineseTexts();
    ASSERT_NE(translator, nullptr);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("子文件夹")));
    QFile file(dir.filePath(QStringLiteral("关键词.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.flush(); // before the time is set, or writing sets it again
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(20, 58)),
                                 QFileDevice::FileModificationTime));
    file.close();

    const struct {
        const char* name;
        int column; // the file model's: name, size, type, date modified
        const char* shown;
    } cases[] = {
        {"关键词.txt", 1, "5 字节"},
        {"关键词.txt", 2, "纯文本文档"},
        {"关键词.txt", 3, "2026/12/28 20:58"},
        {"子文件夹", 2, "文件夹"},
    };
    std::map<std::pair<QString, int>, QString> shown;
    int dateRoom = 0; // how much wider the date column is than the file's date
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const auto rows = [&] { return view->model()->rowCount(view->rootIndex()); };
        test::WaitUntil([&] { return rows() == 2; }); // the folder is read on a thread of its own
        for (int row = 0; row < rows(); ++row) {
            const QString name = view->model()->index(row, 0, view->rootIndex()).data().toString();
            for (int column = 1; column < 4; ++column)
                shown[{name, column}] =
                    view->model()->index(row, column, view->rootIndex()).data().toString();
        }
        dateRoom = view->header()->sectionSize(3) -
                   view->fontMetrics().horizontalAdvance(shown[{QStringLiteral("关键词.txt"), 3}]);
        dialog->reject();
    });
    AskFilePath(nullptr, FileDialogMode::Open, QStringLiteral("x"), {},
                dir.filePath(QStringLiteral("关键词.txt")));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " column " + std::to_string(c.column));
        const std::pair<QString, int> cell(QString::fromUtf8(c.name), c.column);
        EXPECT_EQ(shown[cell].toStdString(), c.shown);
    }
    // The date shows whole: its column leaves room for the cell's margins.
    EXPECT_GT(dateRoom, 6);
    QLocale::setDefault(before);
}

} // namespace
} // namespace dalmiro
