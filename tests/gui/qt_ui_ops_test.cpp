// QtUi's own promises, beyond the contract it shares with the in-memory Ui
// (ui_contract_test.cpp): what the widgets show, pictures, links, dialogs, windows closed by the
// user or by a running handler, and calls from worker threads.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/alert_sound.h"
#include "gui/balloon_tip.h"
#include "gui/dialogs.h"
#include "gui/picture_box.h"
#include "gui_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>

#include <atomic>
#include <thread>

namespace dalmiro::test {
namespace {

// kMain and kRank are the two windows these tests open; kRank names the Analysis window, which
// holds the ranking_window controls used below.
constexpr WindowId kMain = WindowId::Main;
constexpr WindowId kRank = WindowId::Analysis;

// Draws a solid red image of the given size, encodes it as PNG into an in-memory QBuffer, and
// returns the encoded bytes, so SetPicture can be given valid image data whose size the test
// knows.
Bytes PngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

using QtUiOpsTest = GuiFixture;

// Text goes in through Gbk and must come out on the QLineEdit as the same characters, so QtUi
// converts between the program's encoding and QString.
TEST_F(QtUiOpsTest, WidgetsShowTheGbkTextsAsUnicode) {
    ui.OpenWindow(kMain);
    ui.SetText(main_window::kSeedBox, Gbk("连衣裙 夏季€"));
    // qobject_cast yields null when the control is not a QLineEdit, and ASSERT_NE then ends the
    // test before edit is dereferenced.
    auto* edit = qobject_cast<QLineEdit*>(ui.ControlWidget(main_window::kSeedBox));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("连衣裙 夏季€"));
    // A multi-line box keeps CR LF line ends in the program's text, LF on the widget.
    ui.SetText(main_window::kRegionText, Gbk("北京\r\n上海\r\n"));
    auto* lines = qobject_cast<QPlainTextEdit*>(ui.ControlWidget(main_window::kRegionText));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->toPlainText(), QStringLiteral("北京\n上海\n"));
    // A caption change is what a screen reader says from then on.
    ui.SetText(main_window::kAutoMineButton, Gbk("停止"));
    // The accessible name follows SetText on a button, not only the visible caption.
    EXPECT_EQ(ui.ControlWidget(main_window::kAutoMineButton)->accessibleName(),
              QStringLiteral("停止"));
}

// The label keeps the markup it was given: GetText returns it unchanged, and the address lives
// apart from the text, set and read through SetLink and GetLink.
TEST_F(QtUiOpsTest, HyperlinkOpensItsCurrentAddressWhenClicked) {
    ui.OpenWindow(kMain);
    ui.SetText(main_window::kAnnouncementLink, Gbk("新版<b>公告</b>"));
    ui.SetLink(main_window::kAnnouncementLink, "http://example.test/notice");
    EXPECT_EQ(GbkToUtf8(ui.GetText(main_window::kAnnouncementLink)), "新版<b>公告</b>");
    EXPECT_EQ(ui.GetLink(main_window::kAnnouncementLink), "http://example.test/notice");
    auto* label = qobject_cast<QLabel*>(ui.ControlWidget(main_window::kAnnouncementLink));
    ASSERT_NE(label, nullptr);
    // Emitting linkActivated does what a click would. Its argument "link" is not the stored
    // address, so the recorded entry proves QtUi opens what SetLink gave. The fixture's opened
    // vector collects each opened address.
    emit label->linkActivated(QStringLiteral("link"));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.test/notice"}));
    // An empty link opens nothing.
    ui.SetLink(main_window::kAnnouncementLink, "");
    emit label->linkActivated(QStringLiteral("link"));
    // The size stays at 1 from the first click, so the empty address added no entry.
    EXPECT_EQ(opened.size(), 1u);
}

// Bytes that do not decode remove the image that was shown rather than keeping it, and empty bytes
// do the same.
TEST_F(QtUiOpsTest, PictureShowsImageBytesAndClearsOnBadOnes) {
    ui.OpenWindow(kMain);
    auto* picture = qobject_cast<PictureBox*>(ui.ControlWidget(main_window::kItemPicture));
    ASSERT_NE(picture, nullptr);
    ui.SetPicture(main_window::kItemPicture, PngBytes(300, 200));
    EXPECT_TRUE(picture->HasImage());
    // hasScaledContents is a QLabel property, so the scaled flag reaches the widget itself.
    ui.SetPictureScaled(main_window::kItemPicture, true);
    EXPECT_TRUE(picture->hasScaledContents());
    ui.SetPicture(main_window::kItemPicture, "GIF89a broken");
    EXPECT_FALSE(picture->HasImage());
    // A valid image is loaded first, so the empty input that follows has something to clear.
    ui.SetPicture(main_window::kItemPicture, PngBytes(4, 4));
    ui.SetPicture(main_window::kItemPicture, "");
    EXPECT_FALSE(picture->HasImage());
}

TEST_F(QtUiOpsTest, WindowClosedByTheUserIsClosedForTheProgram) {
    ui.OpenWindow(kMain);
    ui.OpenWindow(kRank);
    // The row is added so that the row count of 0 after the close shows that closing emptied the
    // list.
    ui.ListAppendRowWith(ranking_window::kRankList, {"1", "kw"});
    // Earlier open events are dropped so that ClosedWindows sees only what the close reports.
    events.clear();
    // Closed by the user, as through the title bar: reported like any other event.
    ASSERT_TRUE(ui.WindowWidget(kRank)->close());
    EXPECT_EQ(ClosedWindows(), (std::vector<WindowId>{kRank}));
    EXPECT_FALSE(ui.IsWindowOpen(kRank));
    EXPECT_EQ(ui.ListRowCount(ranking_window::kRankList), 0);
    // Asking for a popup menu of the closed window leaves Qt with no active popup.
    ui.PopupMenu(ranking_window::kRankPopup); // a menu of a closed window shows nothing
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Closing MainWindow reports the ranking window's end first, then its own.
    ui.OpenWindow(kRank);
    events.clear();
    // Closing MainWindow also closes the open ranking window. The expected order {kRank, kMain}
    // reports the child window's close before its own.
    ui.CloseWindow(kMain);
    EXPECT_EQ(ClosedWindows(), (std::vector<WindowId>{kRank, kMain}));
}

TEST_F(QtUiOpsTest, ClosingTheWindowOfTheRunningHandlerIsSafe) {
    ui.OpenWindow(kRank);
    // A handler that closes its own window and keeps working on it: the widgets stay alive
    // until it has returned, and its reads find an empty window.
    int rowsAfterClose = -1;
    // The sink ignores every event but MenuSelected, so only the triggered menu action closes the
    // window.
    ui.SetEventSink([&](WindowId window, std::string_view, EventKind kind, const EventArgs&) {
        if (kind != EventKind::MenuSelected)
            return;
        ui.CloseWindow(window);
        // Pending events are run here inside the handler, yet the checks below show the action
        // survives until the handler has returned.
        ui.ProcessPendingEvents();
        rowsAfterClose = ui.ListRowCount(ranking_window::kRankList);
    });
    // A QPointer turns null when its QAction is destroyed, so the test can watch the deletion
    // without touching freed memory.
    QPointer<QAction> action = ui.MenuAction(ranking_window::kStartQueryMenu);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(rowsAfterClose, 0);
    EXPECT_FALSE(action.isNull()); // still there while its trigger unwinds
    // Sending the posted DeferredDelete events runs the queued deleteLater calls. The action being
    // gone only after this shows the window's widgets were deleted late, not at CloseWindow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(action.isNull());
}

TEST_F(QtUiOpsTest, WorkerThreadWritesLandOnTheWidgets) {
    ui.OpenWindow(kMain);
    const ControlId list = main_window::kMiningList;
    std::atomic<int> lastRow{-1};
    // Every Ui call is made from the worker while the main thread runs events.
    std::thread worker([&] {
        // One call per row, and one per several cells of a row.
        for (int i = 0; i < 20; ++i) {
            const int row =
                ui.ListAppendRowWith(list, {std::to_string(i), Gbk("词") + std::to_string(i)});
            // SetListRowTexts writes its texts into consecutive cells from kImpressions on. The
            // check of column 3 at the end expects the second text, "6".
            ui.SetListRowTexts(list, row, main_window::mining_columns::kImpressions, {"5", "6"});
            lastRow = row;
        }
        // The list names, for each new position, the old row that moves there. New row 0 takes old
        // row 19 and new row k takes old row k-1, so row 8 ends up holding old row 7, shown as
        // "词7".
        ui.ListReorderRows(list,
                           {19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
        ui.SetText(main_window::kRunLog, Gbk("完成"));
    });
    // The worker waits for the interface thread, which keeps running events meanwhile; its last
    // write lands in one of them.
    ASSERT_TRUE(WaitUntil([&] { return GbkToUtf8(ui.GetText(main_window::kRunLog)) == "完成"; }));
    worker.join();
    // ListAppendRowWith returned 0 to 19 in the worker, the index of each appended row.
    EXPECT_EQ(lastRow.load(), 19);
    auto* view = qobject_cast<QAbstractItemView*>(ui.ControlWidget(list));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->model()->rowCount(), 20);
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("词19"));
    EXPECT_EQ(view->model()->index(8, 1).data().toString(), QStringLiteral("词7"));
    EXPECT_EQ(view->model()->index(8, 3).data().toString(), QStringLiteral("6"));
}

TEST_F(QtUiOpsTest, ProcessPendingEventsRunsQueuedEventsOnlyOnTheInterfaceThread) {
    bool ran = false;
    // A zero-delay single shot is queued on the main thread's event loop. The worker's
    // ProcessPendingEvents must not run it; the interface thread's call does.
    QTimer::singleShot(0, [&] { ran = true; });
    std::thread worker([&] { ui.ProcessPendingEvents(); });
    worker.join();
    EXPECT_FALSE(ran);
    ui.ProcessPendingEvents();
    EXPECT_TRUE(ran);
}

TEST_F(QtUiOpsTest, MessageBoxHasItsCaptionTextButtonsAndAnswer) {
    ui.OpenWindow(kMain);
    // Each case pairs the buttons asked for, the button the timer presses, and the answer
    // ShowMessage must return.
    const struct {
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::OkCancel, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
    };
    for (const auto& c : cases) {
        QString seenCaption;
        QString seenText;
        QWidget* seenOwner = nullptr;
        // ShowMessage blocks in the box's modal loop. The zero-delay timer queued before the call
        // fires inside that loop, finds the box as the active modal widget, reads it and clicks
        // the chosen button.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenCaption = box->windowTitle();
            seenText = box->text();
            // The parent widget shows the box belongs to the window passed as kMain.
            seenOwner = box->parentWidget();
            box->button(c.press)->click();
        });
        const MessageAnswer answer =
            ui.ShowMessage(Gbk("检测已有新版本，是否要更新？"), Gbk("友情提醒"), c.buttons,
                           MessageIcon::Question, kMain);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seenCaption, QStringLiteral("友情提醒"));
        EXPECT_EQ(seenText, QStringLiteral("检测已有新版本，是否要更新？"));
        EXPECT_EQ(seenOwner, ui.WindowWidget(kMain));
    }
}

TEST_F(QtUiOpsTest, AskTextGivesTheEnteredTextOrNothingWhenCancelled) {
    ui.OpenWindow(kRank);
    const struct {
        const char* typed; // nullptr: cancel
        std::optional<Text> answer;
    } cases[] = {{"1.35", Text("1.35")}, {"", Text()}, {nullptr, std::nullopt}};
    for (const auto& c : cases) {
        QString prefilled;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // This is read before anything is typed, so it shows the default text passed as
            // AskText's last argument, "0.80".
            prefilled = dialog->textValue();
            if (c.typed == nullptr) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(QString::fromUtf8(c.typed));
            dialog->accept();
        });
        const std::optional<Text> answer =
            ui.AskText(kRank, Gbk("请输入新的出价（元）："), Gbk("更新出价"), "0.80");
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(prefilled, QStringLiteral("0.80"));
    }
}

TEST_F(QtUiOpsTest, CancelledFileDialogGivesNothing) {
    ui.OpenWindow(kMain);
    QString title;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->reject();
    });
    FileDialogRequest request;
    request.dialog = main_window::kImportDialog;
    request.title = Gbk("导入关键词");
    // Filters are given as description|pattern pairs separated by '|'.
    request.filter = Gbk("文本文件|*.txt");
    EXPECT_EQ(ui.AskFileName(request), std::nullopt);
    EXPECT_EQ(title, QStringLiteral("导入关键词"));
}

TEST_F(QtUiOpsTest, SaveDialogAddsTheExtensionAndAsksBeforeReplacingAFile) {
    ui.OpenWindow(kMain);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty file is created, and the QFile closes when the temporary goes away. The overwrite
    // question then has a file to ask about.
    QFile(dir.filePath("旧.xls")).open(QIODevice::WriteOnly);
    FileDialogRequest request;
    request.dialog = main_window::kExcelDialog;
    request.mode = FileDialogMode::Save;
    request.title = Gbk("复制记录到xls");
    // A filter whose first pattern gives no extension: the one asked for is added.
    request.filter = Gbk("Microsoft Excel（*.xls）|*.*");
    // This becomes the dialog's defaultSuffix, checked below. QFileDialog appends it to names
    // typed without one, so "新" is chosen as "新.xls", and "旧" as "旧.xls", an existing file.
    request.defaultExtension = "xls";
    const struct {
        const char* name;
        const char* typed;
        OverwritePrompt overwrite;
        const char* chosen;
        bool asked;
    } cases[] = {
        {"a new name without extension", "新", OverwritePrompt::Ask, "新.xls", false},
        {"an existing file, confirmed", "旧.xls", OverwritePrompt::Ask, "旧.xls", true},
        {"an existing file, not to be asked about", "旧", OverwritePrompt::DontAsk, "旧.xls",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        request.overwrite = c.overwrite;
        QString suffix;
        QString question;
        // The timer opens the dialog's modal loop, records the suffix, selects the typed name and
        // accepts.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            suffix = dialog->defaultSuffix();
            // The question shows while the dialog accepts: answer it then.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(QMessageBox::Yes)->click();
                }
            });
            dialog->selectFile(dir.filePath(QString::fromUtf8(c.typed)));
            // QDialog::accept is public and virtual, so this call through the base class still
            // reaches QFileDialog's own accept.
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its own protected
        });
        const std::optional<std::string> chosen = ui.AskFileName(request);
        // Runs the nested timer here even when no question appeared, so it cannot fire inside the
        // next case's dialog.
        RunWaitingEvents();
        EXPECT_EQ(chosen,
                  QFile::encodeName(dir.filePath(QString::fromUtf8(c.chosen))).toStdString());
        EXPECT_EQ(suffix, QStringLiteral("xls"));
        EXPECT_EQ(!question.isEmpty(), c.asked) << question.toStdString();
    }
}

TEST_F(QtUiOpsTest, SaveDialogTellsTheChosenFilterAndAddsItsExtension) {
    ui.OpenWindow(kMain);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileDialogRequest request;
    request.dialog = main_window::kExcelDialog;
    request.mode = FileDialogMode::Save;
    request.filter = Gbk("Microsoft Excel（*.xls）|*.xls|Excel 工作簿（*.xlsx）|*.xlsx");
    request.defaultExtension = "xls";
    const struct {
        const char* name;
        int steps; // filters stepped down in the dialog's filter box, as the user picks one
        const char* typed;
        const char* chosen;
        int filter;
    } cases[] = {
        {"the first filter", 0, "报表", "报表.xls", 0},
        {"the workbook's filter", 1, "报表", "报表.xlsx", 1},
        {"the workbook's filter, .xls typed", 1, "报表.xls", "报表.xls", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // This is the filter combo box of QFileDialog's widget-based dialog, looked up by
            // object name.
            auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(filters, nullptr);
            for (int step = 0; step < c.steps; ++step)
                QTest::keyClick(filters, Qt::Key_Down);
            dialog->selectFile(dir.filePath(QString::fromUtf8(c.typed)));
            static_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<FileChoice> choice = ui.AskFileChoice(request);
        RunWaitingEvents();
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->path,
                  QFile::encodeName(dir.filePath(QString::fromUtf8(c.chosen))).toStdString());
        // The filter is the index of the chosen filter among those shown.
        EXPECT_EQ(choice->filter, c.filter);
    }
}

TEST(FileDialogFilter, PairsBecomeQtNameFilters) {
    const struct {
        const char* filter;
        const char* nameFilter;
        const char* suffix;
    } cases[] = {
        {"文本文件|*.txt", "文本文件 (*.txt)", "txt"},
        {"Excel文件|*.xls|所有文件|*.*", "Excel文件 (*.xls);;所有文件 (*.*)", "xls"},
        {"文本|*.txt;*.csv", "文本 (*.txt *.csv)", "txt"},
        {"所有文件|*.*", "所有文件 (*.*)", ""},
        {"", "", ""},
        {"只有描述", "", ""},
    };
    // Example: "文本|*.txt;*.csv" becomes "文本 (*.txt *.csv)", with its ';'-separated patterns joined
    // by spaces. Pairs are joined with ";;", and the suffix comes from the first pair's first
    // pattern. "*.*" gives no suffix, and a description without patterns gives an empty filter.
    for (const auto& c : cases) {
        EXPECT_EQ(QtNameFilter(QString::fromUtf8(c.filter)).toStdString(), c.nameFilter)
            << c.filter;
        EXPECT_EQ(DefaultSuffix(QString::fromUtf8(c.filter)).toStdString(), c.suffix) << c.filter;
    }
}

// Qt writes a filter's patterns after its description unless it finds them at its end, which it
// does not inside full-width parentheses ("Microsoft Excel（*.xls） (*.xls)"): the dialog shows
// the descriptions exactly as the program gives them.
TEST(FileDialogFilter, DialogShowsTheDescriptionsExactly) {
    // The combo shows each description as given, without patterns added, and a pair with empty
    // patterns ("空||") is left out.
    const struct {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"Microsoft Excel（*.xls）|*.xls|Excel 工作簿（*.xlsx）|*.xlsx",
         {"Microsoft Excel（*.xls）", "Excel 工作簿（*.xlsx）"}},
        {"文本文件|*.txt", {"文本文件"}},
        {"文本 (*.txt)|*.txt;*.csv|所有文件|*.*", {"文本 (*.txt)", "所有文件"}},
        {"空||工作簿|*.xlsx", {"工作簿"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(filters, nullptr);
            for (int i = 0; i < filters->count(); ++i)
                shown << filters->itemText(i);
            dialog->reject();
        });
        // AskFilePath is called directly, with no Ui and no parent widget. The timer reads the
        // combo and rejects, so the return value is not checked.
        AskFilePath(nullptr, FileDialogMode::Save, QStringLiteral("x"), QString::fromUtf8(c.filter),
                    QStringLiteral("a"));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(FileDialogFilter, EachShownFilterGivesItsOwnExtension) {
    const struct {
        const char* filter;
        int index;
        const char* suffix;
    } cases[] = {
        {"Excel|*.xls|工作簿|*.xlsx", 0, "xls"}, {"Excel|*.xls|工作簿|*.xlsx", 1, "xlsx"},
        {"Excel|*.xls|工作簿|*.xlsx", 2, ""},    {"Excel|*.xls|工作簿|*.xlsx", -1, ""},
        {"空||工作簿|*.xlsx", 0, "xlsx"}, // a pair without patterns is not shown
        {"文本|*.txt|所有文件|*.*", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterSuffix(QString::fromUtf8(c.filter), c.index).toStdString(), c.suffix)
            << c.filter << " " << c.index;
}

TEST(AlertSound, ClipIsAWellFormedPcmWave) {
    const Bytes wave = AlertWave();
    // A canonical PCM WAV header is 44 bytes: "RIFF" at 0, RIFF size at 4, "WAVEfmt " at 8, sample
    // rate at 24, "data" at 36, data size at 40, samples from 44.
    ASSERT_GT(wave.size(), 44u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wave.substr(36, 4), "data");
    // Reads four bytes little-endian. It starts from the byte at at+3 and shifts each earlier byte
    // in below, so the byte at at ends up lowest.
    auto le32 = [&](size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(wave[at + static_cast<size_t>(i)]);
        return value;
    };
    EXPECT_EQ(le32(4), wave.size() - 8);
    EXPECT_EQ(le32(40), wave.size() - 44);
    const std::uint32_t rate = le32(24);
    // Dividing by rate*2 counts two bytes per sample frame. At a rate of 22050, 0.3 s would be
    // 13230 data bytes.
    const double seconds = static_cast<double>(le32(40)) / (rate * 2);
    EXPECT_NEAR(seconds, 0.3, 0.01);
    // Not silence.
    EXPECT_NE(wave.substr(44 + 2000, 64), std::string(64, '\0'));
}

TEST_F(QtUiOpsTest, AlertAndSkinNeverBlockOrFail) {
    ui.OpenWindow(kMain);
    // Two alerts in a row must both return at once.
    ui.PlayAlert();
    ui.PlayAlert();
    // The test expects 6 to install an application style sheet and 40 to leave none.
    ui.ApplySkin(6);
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    ui.ApplySkin(40);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // Only that the tip request returns is checked here; its showing is tested separately below.
    ui.ShowBalloonTip(main_window::kMiningBalloon, Gbk("复制关键词成功"));
}

// Offscreen there is no tray: a notification answers so, however often it is asked for; the
// caller then tells its lines in the window only.
TEST_F(QtUiOpsTest, TrayNotificationAnswersFalseWhereTheDesktopHasNoTray) {
    // The precondition is the offscreen platform without a tray; the assert ends the test if one
    // exists.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    ui.OpenWindow(kMain);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(ui.NotifyTray(Gbk("定时查询"), {Gbk("连衣裙：第 3 名 → 第 12 名")}));
    // An empty title and empty lines also give false rather than failing.
    EXPECT_FALSE(ui.NotifyTray({}, {}));
}

// A tip shows a moment after it is asked for (once any menu or click is over: the test on the
// real window system is balloon_tip_test.cpp); not at all when its window closes or the whole Ui
// goes before then.
TEST(QtUiBalloonTip, ShowsUnlessItsWindowOrTheUiGoesFirst) {
    enum class Meanwhile { Nothing, WindowClosed, UiGone };
    const struct {
        const char* name;
        Meanwhile meanwhile;
        bool shown;
    } cases[] = {
        {"nothing happens meanwhile", Meanwhile::Nothing, true},
        {"the window closes meanwhile", Meanwhile::WindowClosed, false},
        {"the program ends meanwhile", Meanwhile::UiGone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QToolTip::hideText();
        // Each case builds its own QtUi so that the UiGone case can destroy it before the tip is
        // due.
        auto ui = std::make_unique<QtUi>();
        ui->OpenWindow(kRank);
        ui->ShowBalloonTip(ranking_window::kBalloon, Gbk("复制关键词成功"));
        // The tip is deferred, so it is not visible right after ShowBalloonTip returns.
        EXPECT_FALSE(QToolTip::isVisible()); // not from inside the command that asked
        if (c.meanwhile == Meanwhile::WindowClosed)
            ui->CloseWindow(kRank);
        if (c.meanwhile == Meanwhile::UiGone)
            ui.reset();
        if (c.shown) {
            ASSERT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }));
            EXPECT_EQ(QToolTip::text(), QStringLiteral("复制关键词成功"));
        } else {
            // Runs events for three settle periods, long past the moment a tip would have
            // appeared.
            RunEventsFor(3 * BalloonTip::kSettleMs);
            EXPECT_FALSE(QToolTip::isVisible());
        }
    }
    // Hides any tip so later tests start without one.
    QToolTip::hideText();
}

// A Qt message handler is a plain function pointer and cannot capture, so the warnings go to this
// file-scope vector.
std::vector<std::string> loggedWarnings;

// Keeps the program's own warnings; Qt's platform plugin may log others meanwhile.
void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("dalmiro:")))
        loggedWarnings.push_back(message.toStdString());
}

TEST_F(QtUiOpsTest, NamingWhatTheWindowDoesNotHaveIsLoggedOnceAndChangesNothing) {
    ui.OpenWindow(kMain);
    ui.OpenWindow(kRank);
    loggedWarnings.clear();
    // qInstallMessageHandler returns the handler it replaces, which is put back below so later
    // tests log as before.
    const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
    const ControlId noSuchControl{kMain, "不存在的控件"};
    // A real control name, the main window's delay box, asked of the ranking window, where it does
    // not exist.
    const ControlId delayBoxOfTheRankingWindow{kRank, main_window::kDelayBox.name};
    ui.SetText(noSuchControl, Gbk("文字"));
    EXPECT_EQ(ui.GetText(noSuchControl), "");
    EXPECT_EQ(ui.GetText(delayBoxOfTheRankingWindow), "");
    EXPECT_EQ(ui.ControlWidget(delayBoxOfTheRankingWindow), nullptr);
    ui.PopupMenu({kMain, "不存在的菜单"});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Each missing name is warned about once per window. Here SetText and then GetText on
    // noSuchControl give one line, GetText and ControlWidget on the misplaced delay box give one,
    // and the menu gives one: three in all.
    ui.SetText(noSuchControl, Gbk("文字")); // logged once already
    qInstallMessageHandler(previous);

    const std::string expected[] = {
        "dalmiro: MainWindow has no control \"不存在的控件\"",
        "dalmiro: AnalysisWindow has no control \"编辑框_时延\"",
        "dalmiro: MainWindow has no menu \"不存在的菜单\"",
    };
    EXPECT_EQ(loggedWarnings, std::vector<std::string>(std::begin(expected), std::end(expected)));
    // The controls the windows do have are untouched and still answer.
    EXPECT_EQ(ui.GetText(main_window::kDelayBox), "2400");
}

} // namespace
} // namespace dalmiro::test
