#pragma once
// Notifications through the desktop's tray: one icon of the program in the tray, made when the
// first notification is shown and kept until the program ends, which carries each notification
// as a message of its own. Nothing is shown, and no icon is made, where the desktop has no tray.
#include <QString>
#include <QStringList>

#include <memory>

class QSystemTrayIcon;

namespace dalmiro {

class TrayNotice {
  public:
    TrayNotice();
    ~TrayNotice();
    TrayNotice(const TrayNotice&) = delete;
    TrayNotice& operator=(const TrayNotice&) = delete;

    // Shows the lines, one a line, under the title and returns at once; false where the desktop
    // has no tray or its tray shows no messages.
    bool Show(const QString& title, const QStringList& lines);

  private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace dalmiro
