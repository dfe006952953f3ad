#pragma once
// The balloon tips ("复制成功", "复制关键词成功", "已更新出价", "排名已重查..."): a tip asked for
// from inside a popup-menu item or a click shows once that menu or click is over, at the mouse,
// and then stays for a tooltip's usual time.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace dalmiro {

class BalloonTip : public QObject {
  public:
    BalloonTip();

    // Shows `text` for `owner` at the mouse once no popup menu is open and no mouse button is
    // down, and kSettleMs have passed since. A newer tip replaces one not shown yet; a tip whose
    // owner has closed or hidden meanwhile is dropped.
    void Show(QWidget* owner, const QString& text);

    // How long a tip waits after the menu or click is over: by then the window system's own
    // events of its end (focus, activation) have arrived, and would no longer hide the tip.
    static constexpr int kSettleMs = 200;

  private:
    void Look();

    QTimer timer_;
    QPointer<QWidget> owner_;
    QString text_;
    QElapsedTimer quiet_; // since the menu and the click were last seen over
};

} // namespace dalmiro
