// Tab "地域排行" on the real Qt window (offscreen) and the program's binding table: a text pasted
// into `编辑框3` reaches "城市处理" with CR LF between its lines whatever line ends it had, and the
// rows show in the real list.
#include "app/main_window_controls.h"
#include "gui/qt_ui.h"
#include "support/recording_process.h"
#include "wiring/bindings.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dalmiro::test {
namespace {

namespace mw = main_window;
using Rows = std::vector<std::vector<Text>>;

std::vector<Text> Row(int number, std::string_view name, int count) {
    return {std::to_string(number), Gbk(name), std::to_string(count)};
}

class RegionTabGuiTest : public testing::Test {
  protected:
    void SetUp() override {
        // The window's creation would start the program (announcement, sign-in page): the
        // bindings are installed once it is open.
        ui.OpenWindow(WindowId::Main);
        ui.SetEventSink(
            [this](WindowId window, std::string_view source, EventKind kind,
                   const EventArgs& args) { DispatchEvent(context, window, source, kind, args); });
        auto* tabs = qobject_cast<QTabWidget*>(ui.ControlWidget(mw::kTabs));
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(mw::kRegionTab);
        box = qobject_cast<QPlainTextEdit*>(ui.ControlWidget(mw::kRegionText));
        ASSERT_NE(box, nullptr);
    }

    // Puts the text on the clipboard and pastes it into the emptied box with the paste key.
    void PasteIntoBox(const QString& text) {
        QApplication::clipboard()->setText(text);
        box->clear();
        box->setFocus();
        QTest::keySequence(box, QKeySequence::Paste);
    }

    void Click(ControlId button) {
        auto* widget = qobject_cast<QPushButton*>(ui.ControlWidget(button));
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    QtUi ui;
    ProgramState state;
    RecordingProcess process;
    AppContext context{ui, state, process, Hosts{}};
    QPlainTextEdit* box = nullptr;
};

TEST_F(RegionTabGuiTest, APasteIsCountedLineByLineWhateverItsLineEnds) {
    struct Case {
        const char* what;
        QString paste;
    };
    const Case cases[] = {
        {"LF", QStringLiteral("杭州\n杭州\n上海\n")},
        {"CR LF", QStringLiteral("杭州\r\n杭州\r\n上海\r\n")},
        {"CR", QStringLiteral("杭州\r杭州\r上海\r")},
        {"mixed", QStringLiteral("杭州\r\n杭州\n上海")},
    };
    for (const Case& c : cases) {
        ui.ListClear(mw::kRegionList);
        PasteIntoBox(c.paste);
        ASSERT_FALSE(box->toPlainText().isEmpty()) << c.what << ": nothing was pasted";

        Click(mw::kCityButton);

        EXPECT_EQ(ui.ListRows(mw::kRegionList), (Rows{Row(1, "杭州", 2), Row(3, "上海", 1)}))
            << c.what;
    }
}

TEST_F(RegionTabGuiTest, BothButtonsFillTheListFromAPastedAddressList) {
    // Delivery addresses as an order export gives them, LF line ends as a paste from a Linux
    // program has them.
    const char* const addresses[] = {"浙江省杭州市西湖区文三路188号", "江苏省南京市鼓楼区中山路8号",
                                     "浙江省宁波市江北区人民路36号", "北京市朝阳区建国路1号",
                                     "广东省深圳市南山区科技园12栋"};
    QString paste;
    for (int i = 0; i < 300; ++i) {
        paste += QString::fromUtf8(addresses[i % std::size(addresses)]);
        paste += QLatin1Char('\n');
    }
    PasteIntoBox(paste);

    Click(mw::kProvinceButton);
    Click(mw::kCityButton);

    const Rows rows = ui.ListRows(mw::kRegionList);
    ASSERT_EQ(rows.size(), 32u + 5u);
    EXPECT_EQ(rows[0], Row(1, "北京", 60));
    EXPECT_EQ(rows[9], Row(10, "浙江", 120));
    EXPECT_EQ(rows[31], Row(32, "澳门", 0));
    // Digits gone, each address once, at the line it first came.
    EXPECT_EQ(rows[32], Row(1, "浙江省杭州市西湖区文三路号", 60));
    EXPECT_EQ(rows[35], Row(4, "北京市朝阳区建国路号", 60));
    EXPECT_EQ(rows[36], Row(5, "广东省深圳市南山区科技园栋", 60));
}

} // namespace
} // namespace dalmiro::test
