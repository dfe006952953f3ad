// "更新出价" on the real Qt windows against the substitute back office. With three rows selected,
// a right click on the second keeps the selection and makes that row the one the bid question
// names and the update changes. A bid outside the platform's range is refused in one line naming
// the range; a jump in the bid is asked about in a 是/否 box, and "否" sends nothing.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "gui/list_view.h"
#include "net/cookie_store.h"
#include "ranking_window/bid_amount.h"
#include "sim/sim_server.h"
#include "support/qt_program.h"
#include "support/qt_wait.h"
#include "support/sim_sign_in.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace dalmiro::test {
namespace {

namespace rw = ranking_window;
namespace mw = main_window;
namespace columns = rw::rank_columns;

// Answers the program's modal dialogs as they come up: the input dialog with the next typed bid,
// a message box with the next button; every dialog's text is kept, in order.
class DialogScript {
  public:
    DialogScript() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start(10);
    }
    void Type(const char* bid) { typed_.push_back(QString::fromUtf8(bid)); }
    void Press(QMessageBox::StandardButton button) { pressed_.push_back(button); }
    std::vector<QString> seen;

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            seen.push_back(input->labelText());
            if (typed_.empty()) {
                input->reject();
                return;
            }
            input->setTextValue(typed_.front());
            typed_.pop_front();
            input->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back(box->text());
            const QMessageBox::StandardButton press =
                pressed_.empty() ? QMessageBox::Ok : pressed_.front();
            if (!pressed_.empty())
                pressed_.pop_front();
            if (QAbstractButton* button = box->button(press))
                button->click();
            else
                box->close();
        }
    }
    QTimer timer_;
    std::deque<QString> typed_;
    std::deque<QMessageBox::StandardButton> pressed_;
};

TEST(UpdateBidEndToEnd, TheClickedRowsBidIsCheckedForRangeAndJumpsBeforeItGoes) {
    ClearCookies();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    std::vector<sim::SimCampaign> campaigns = server.Data().Campaigns();
    std::vector<sim::SimKeyword>& keywords = campaigns[0].items[0].keywords;
    ASSERT_GE(keywords.size(), 3u);
    keywords[1].maxPriceFen = 35;
    server.Data().SetCampaigns(campaigns);
    const sim::SimKeyword clicked = keywords[1];

    QtProgram program(server.BaseUrl());
    program.LeaveBoxesToTheTest();
    QtUi& ui = program.ui;
    ui.OpenWindow(WindowId::Main);
    SignInOverHttp(server);
    program.OpenRankingWindow();
    ASSERT_TRUE(WaitUntil([&] { return ui.ListRowCount(rw::kRankList) >= 3; }));
    ASSERT_EQ(ui.ListCellText(rw::kRankList, 1, columns::kKeywordId), clicked.keywordId);

    // Three rows selected from the first; the right click on the second keeps them selected.
    auto* list = program.Control<ListView>(rw::kRankList);
    ASSERT_NE(list, nullptr);
    list->selectRow(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list->visualRect(list->model()->index(2, 1)).center());
    ASSERT_EQ(ui.ListSelectedRows(rw::kRankList), (std::vector<int>{0, 1, 2}));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                      list->visualRect(list->model()->index(1, 1)).center());
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_EQ(ui.ListSelectedRows(rw::kRankList), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ui.ListSelectedRow(rw::kRankList), 1);

    DialogScript dialogs;
    const auto bidPosts = [&] {
        int posts = 0;
        for (const sim::ReceivedRequest& request : server.RecentRequests())
            posts += request.target == "/bidword/updatePrice.htm" ? 1 : 0;
        return posts;
    };
    const auto updateBid = [&] { ui.MenuAction(rw::kUpdateBidMenu)->trigger(); };
    const QString prompt =
        QString::fromUtf8("「" + clicked.word + "」的新出价（元，0.05～99.99）：");
    const QString jump =
        QString::fromUtf8("确定把「" + clicked.word + "」的出价从 0.35元 改为 35元？");

    dialogs.Type("100");
    updateBid();
    dialogs.Type("35");
    dialogs.Press(QMessageBox::No);
    updateBid();
    EXPECT_EQ(dialogs.seen,
              (std::vector<QString>{prompt,
                                    QStringLiteral("出价须在 0.05元 至 99.99元 之间，例如 0.35。"),
                                    prompt, jump}));
    EXPECT_EQ(bidPosts(), 0);
    EXPECT_EQ(ui.ListCellText(rw::kRankList, 1, columns::kBid), Gbk("0.35元"));

    dialogs.seen.clear();
    dialogs.Type("35");
    dialogs.Press(QMessageBox::Yes);
    updateBid();
    EXPECT_EQ(dialogs.seen, (std::vector<QString>{prompt, jump}));
    ASSERT_TRUE(
        WaitUntil([&] { return ui.ListCellText(rw::kRankList, 1, columns::kBid) == Gbk("35元"); }));
    EXPECT_EQ(bidPosts(), 1);
    EXPECT_EQ(server.Data().FindKeyword(clicked.keywordId)->maxPriceFen, 3500);
    EXPECT_EQ(server.Data().FindKeyword(keywords[0].keywordId)->maxPriceFen,
              keywords[0].maxPriceFen);

    ui.CloseWindow(WindowId::Analysis);
    ClearCookies();
}

} // namespace
} // namespace dalmiro::test
