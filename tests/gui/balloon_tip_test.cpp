// The balloon tips on the real X windowing system (a virtual X server of this executable's own):
// the merchant copies a keyword through the list's popup menu or by a double-click, with real
// pointer events from xdotool, and the tip is still there with its text a second later, at the
// mouse. On Qt's offscreen platform a tip shown from inside the menu or the click survives, so
// only here does a tip that the window system takes away again show as a fault.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/gui_text.h"
#include "gui/list_view.h"
#include "mining_tab/mining_texts.h"
#include "ranking_window/ranking_texts.h"
#include "sim/sim_server.h"
#include "support/qt_program.h"
#include "support/qt_wait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QToolTip>

#include <gtest/gtest.h>

namespace dalmiro::test {
namespace {

namespace mw = main_window;
namespace rw = ranking_window;

// Real pointer input through the X server, as a mouse gives it.
void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(xdotool.waitForFinished()) << "xdotool did not run (bash scripts/install-deps)";
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

QStringList MoveTo(QPoint at) {
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
}

// The shown tip's label (Qt's own top-level widget of that name), or nullptr.
QWidget* TipLabel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible())
            return widget;
    return nullptr;
}

enum class Gesture { PopupMenu, DoubleClick };

struct TipCase {
    const char* name;
    ControlId list;
    int keywordColumn;
    Gesture gesture;
    MenuId menuItem; // the popup menu's item, for Gesture::PopupMenu
    std::string_view tip;
};

void PrintTo(const TipCase& c, std::ostream* out) {
    *out << c.name;
}

class BalloonTipOnX : public testing::TestWithParam<TipCase> {};

TEST_P(BalloonTipOnX, CopiedKeywordTipStaysAtTheMouse) {
    const TipCase& c = GetParam();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    QtProgram program(server.BaseUrl());
    QtUi& ui = program.ui;
    ui.OpenWindow(WindowId::Main);
    program.Control<QTabWidget>(mw::kTabs)->setCurrentIndex(mw::kMiningTab);
    if (c.list.window == WindowId::Analysis)
        ui.OpenWindow(WindowId::Analysis); // says to pick an item first; the box is answered
    ui.ListClear(c.list);
    const std::string keyword = "碎花连衣裙";
    std::vector<std::vector<Text>> rows(3, std::vector<Text>(c.keywordColumn + 1));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i][static_cast<std::size_t>(c.keywordColumn)] = Gbk(keyword + std::to_string(i));
    ui.ListAppendRows(c.list, rows);
    QGuiApplication::clipboard()->clear();

    auto* list = program.Control<ListView>(c.list);
    ASSERT_NE(list, nullptr);
    QWidget* window = list->window();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window->isActiveWindow(); }));
    const QRect cell = list->visualRect(list->model()->index(1, c.keywordColumn));
    const QPoint onRow = list->viewport()->mapToGlobal(cell.center());

    if (c.gesture == Gesture::PopupMenu) {
        Xdotool(MoveTo(onRow) << QStringLiteral("click") << QStringLiteral("3"));
        QMenu* popup = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return popup != nullptr && popup->isVisible();
        })) << "the list's popup menu did not open";
        QAction* item = ui.MenuAction(c.menuItem);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->parent(), popup);
        const QPoint onItem = popup->mapToGlobal(popup->actionGeometry(item).center());
        Xdotool(MoveTo(onItem) << QStringLiteral("click") << QStringLiteral("1"));
    } else {
        Xdotool(MoveTo(onRow) << QStringLiteral("click") << QStringLiteral("--repeat")
                              << QStringLiteral("2") << QStringLiteral("--delay")
                              << QStringLiteral("60") << QStringLiteral("1"));
    }
    const QString copied = FromUtf8(keyword + "1");
    ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::clipboard()->text() == copied; }))
        << "the command did not run: the clipboard holds \""
        << QGuiApplication::clipboard()->text().toStdString() << "\"";

    RunEventsFor(1000); // a second later
    ASSERT_TRUE(QToolTip::isVisible()) << "the tip went away, or never showed";
    EXPECT_EQ(QToolTip::text().toStdString(), c.tip);
    // Qt puts a tip just below and right of the point it is given.
    const QWidget* label = TipLabel();
    ASSERT_NE(label, nullptr);
    const QPoint offset = label->pos() - QCursor::pos();
    EXPECT_LT(offset.manhattanLength(), 40)
        << "tip at " << label->x() << "," << label->y() << ", mouse at " << QCursor::pos().x()
        << "," << QCursor::pos().y();
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(
    CopyCommands, BalloonTipOnX,
    testing::Values(TipCase{"RankingListMenu", rw::kRankList, rw::rank_columns::kKeyword,
                            Gesture::PopupMenu, rw::kCopyKeywordMenu,
                            ranking_texts::kKeywordCopied},
                    TipCase{"RankingListDoubleClick",
                            rw::kRankList,
                            rw::rank_columns::kKeyword,
                            Gesture::DoubleClick,
                            {},
                            ranking_texts::kKeywordCopied},
                    TipCase{"MiningListMenu", mw::kMiningList, mw::mining_columns::kKeyword,
                            Gesture::PopupMenu, mw::kCopyMinedKeywordMenu, mining_texts::kCopied}),
    [](const testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace dalmiro::test
