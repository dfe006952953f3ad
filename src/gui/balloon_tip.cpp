/*
 * Show stores the owner and text and starts a poll every kLookMs. Look restarts the quiet clock
 * while a popup menu is open or a mouse button is down. Once kSettleMs pass without either, it
 * shows the tip at the cursor.
 */
#include "gui/balloon_tip.h"

#include <QApplication>
#include <QCursor>
#include <QToolTip>

namespace dalmiro {

namespace {

// How often a waiting tip looks whether the menu or click is over.
constexpr int kLookMs = 25;

bool MenuOrClickGoing() {
    return QApplication::activePopupWidget() != nullptr ||
           QGuiApplication::mouseButtons() != Qt::NoButton;
}

} // namespace

BalloonTip::BalloonTip() {
    timer_.setInterval(kLookMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
}

void BalloonTip::Show(QWidget* owner, const QString& text) {
    owner_ = owner;
    text_ = text;
    quiet_.start();
    timer_.start();
}

void BalloonTip::Look() {
    // An owner that was destroyed reads null through the QPointer; like a hidden one, it drops the
    // pending tip and stops the poll.
    if (owner_ == nullptr || !owner_->isVisible()) {
        timer_.stop();
        return;
    }
    if (MenuOrClickGoing()) {
        quiet_.start();
        return;
    }
    if (!quiet_.hasExpired(kSettleMs))
        return;
    timer_.stop();
    QToolTip::showText(QCursor::pos(), text_, owner_);
}

} // namespace dalmiro
