// "批量出价" and "撤销批量出价" on the real Qt windows against the substitute services: every row
// selected, the rule set in the real dialog (its preview and button checked on the way), the
// reloaded list, the closing message, and the undo after one more question. With
// DALMIRO_BATCH_BID_SCREENSHOT=FILE the dialog with its preview is saved as a PNG (the README's
// picture).
#include "app/ranking_window_controls.h"
#include "gui/batch_bid_dialog.h"
#include "gui/gui_text.h"
#include "history/history_store.h"
#include "net/cookie_store.h"
#include "ranking_window/bid_amount.h"
#include "sim/sim_server.h"
#include "support/list_commands_fixture.h"
#include "support/qt_program.h"
#include "support/qt_wait.h"
#include "support/sim_sign_in.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace dalmiro::test {
namespace {

namespace rw = ranking_window;
namespace columns = rw::rank_columns;

// Answers the modal dialogs as they come up: the batch-bid dialog by `onDialog`, a message box
// with "是" where it has one (else OK); every message box's text is kept, in order.
class Answerer {
  public:
    explicit Answerer(std::function<void(BatchBidDialog&)> onDialog)
        : onDialog_(std::move(onDialog)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start(20);
    }
    std::vector<QString> boxes;

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<BatchBidDialog*>(modal)) {
            onDialog_(*dialog);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back(box->text());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes != nullptr ? yes : box->button(QMessageBox::Ok))->click();
        }
    }
    std::function<void(BatchBidDialog&)> onDialog_;
    QTimer timer_;
};

TEST(BatchBidEndToEnd, ABatchThroughTheDialogTheReloadedListAndTheUndo) {
    ClearCookies();
    sim::SimServer server;
    ASSERT_TRUE(server.Start());
    const std::vector<sim::SimKeyword> keywords = server.Data().Campaigns()[0].items[0].keywords;
    ASSERT_GE(keywords.size(), 3u);
    ASSERT_LE(keywords.size(), 20u) << "one request, so no pause";
    const auto raised = [](long long fen) {
        return std::min<long long>(9999, (fen * 12 + 5) / 10);
    };

    TempFolder folder;
    QtProgram program(server.BaseUrl());
    program.LeaveBoxesToTheTest();
    program.state.history.UseFile(folder.Path("history.sqlite3"), OpenHistoryStore);
    QtUi& ui = program.ui;
    ui.OpenWindow(WindowId::Main);
    SignInOverHttp(server);
    program.OpenRankingWindow();
    const int rows = static_cast<int>(keywords.size());
    ASSERT_TRUE(WaitUntil([&] { return ui.ListRowCount(rw::kRankList) == rows; }));
    std::vector<int> all(keywords.size());
    for (int row = 0; row < rows; ++row)
        all[static_cast<std::size_t>(row)] = row;
    ui.SetListSelectedRow(rw::kRankList, 0);
    program.Control<QAbstractItemView>(rw::kRankList)->selectAll();
    ASSERT_EQ(ui.ListSelectedRows(rw::kRankList), all);

    // +20 % in the dialog: the preview and the button follow before it is confirmed.
    bool confirmed = false;
    QString button;
    QStringList newBids;
    QWidget* owner = nullptr;
    Answerer answerer([&](BatchBidDialog& dialog) {
        if (confirmed)
            return;
        confirmed = true;
        owner = dialog.parentWidget();
        dialog.WayButton(BidWay::ByPercent)->click();
        dialog.WayField(BidWay::ByPercent)->setValue(20);
        button = dialog.ConfirmButton()->text();
        for (int row = 0; row < dialog.Preview()->rowCount(); ++row)
            newBids << dialog.Preview()->item(row, 2)->text();
        if (const char* shot = std::getenv("DALMIRO_BATCH_BID_SCREENSHOT")) {
            // The button's new width laid out, as the next events would.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            dialog.layout()->activate();
            EXPECT_TRUE(dialog.grab().save(QString::fromLocal8Bit(shot)));
        }
        dialog.ConfirmButton()->click();
    });
    ui.MenuAction(rw::kBatchBidMenu)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !answerer.boxes.empty(); }, 60000));

    EXPECT_EQ(owner, ui.WindowWidget(WindowId::Analysis));
    EXPECT_EQ(button, FromUtf8("更新 " + std::to_string(rows) + " 个关键词的出价"));
    ASSERT_EQ(newBids.size(), rows);
    EXPECT_EQ(answerer.boxes[0], FromUtf8("已更新 " + std::to_string(rows) + " 个关键词的出价。"));
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        const sim::SimKeyword& keyword = keywords[static_cast<std::size_t>(row)];
        const Text expected = BidYuanText(static_cast<double>(raised(keyword.maxPriceFen)));
        EXPECT_EQ(newBids[row], FromGbk(expected));
        EXPECT_EQ(server.Data().FindKeyword(keyword.keywordId)->maxPriceFen,
                  raised(keyword.maxPriceFen));
        EXPECT_EQ(ui.ListCellText(rw::kRankList, row, columns::kBid), expected) << "reloaded";
    }

    // The undo: one question, then the old bids back in the back office and in the list.
    ui.MenuAction(rw::kUndoBatchBidMenu)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return answerer.boxes.size() >= 3; }, 60000));
    EXPECT_EQ(answerer.boxes[1],
              FromUtf8("恢复 " + std::to_string(rows) + " 个关键词在上次批量出价前的出价？"));
    EXPECT_EQ(answerer.boxes[2], FromUtf8("已恢复 " + std::to_string(rows) + " 个关键词的出价。"));
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        const sim::SimKeyword& keyword = keywords[static_cast<std::size_t>(row)];
        EXPECT_EQ(server.Data().FindKeyword(keyword.keywordId)->maxPriceFen, keyword.maxPriceFen);
        EXPECT_EQ(ui.ListCellText(rw::kRankList, row, columns::kBid),
                  BidYuanText(static_cast<double>(keyword.maxPriceFen)));
    }
}

} // namespace
} // namespace dalmiro::test
