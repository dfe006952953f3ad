#include "gui/tray_notice.h"

#include "gui/artwork.h"

#include <QSystemTrayIcon>

namespace dalmiro {

namespace {

// How long the desktop shows a notification, as a hint: long enough to be read on return to the
// desk; the desktop's own notification list keeps it afterwards where it has one.
constexpr int kShownMilliseconds = 15'000;

} // namespace

TrayNotice::TrayNotice() = default;
TrayNotice::~TrayNotice() = default;

bool TrayNotice::Show(const QString& title, const QStringList& lines) {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return false;
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>(ProgramIcon());
        icon_->show();
    }
    icon_->showMessage(title, lines.join(QLatin1Char('\n')), QSystemTrayIcon::Warning,
                       kShownMilliseconds);
    return true;
}

} // namespace dalmiro
