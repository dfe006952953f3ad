#include "gui/browser_view.h"

#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace dalmiro {

namespace {

const QString kTryAgainHint = QStringLiteral("请检查网络连接，或稍后再试。");
const QString kTryAgainLink = QStringLiteral("重新打开");

// The program's own page in place of one that failed to load: the notice, a hint and a link
// that loads `address` again, centred in the part `visible` of the view.
QString LoadFailurePage(const QString& notice, const QUrl& address, QRect visible) {
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><style>"
               "body{margin:0;background:#fff;font-family:sans-serif;color:#333;}"
               "#notice{position:absolute;box-sizing:border-box;padding:12px;"
               "left:%1px;top:%2px;width:%3px;height:%4px;display:flex;"
               "flex-direction:column;align-items:center;justify-content:center;"
               "text-align:center;font-size:14px;}"
               "#notice p{margin:6px 0;}#notice .title{font-size:18px;font-weight:bold;}"
               "</style></head><body><div id=\"notice\"><p class=\"title\">%5</p><p>%6</p>"
               "<p><a href=\"%7\">%8</a></p></div></body></html>")
        .arg(QString::number(visible.x()), QString::number(visible.y()),
             QString::number(visible.width()), QString::number(visible.height()),
             notice.toHtmlEscaped(), kTryAgainHint.toHtmlEscaped(),
             QString::fromLatin1(address.toEncoded()).toHtmlEscaped(),
             kTryAgainLink.toHtmlEscaped());
}

} // namespace

std::unique_ptr<QWebEngineProfile> MakeBrowserProfile() {
    // A profile without a storage name is off the record: cookies and cache live in memory only,
    // and each such profile has its own.
    auto profile = std::make_unique<QWebEngineProfile>();
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    // The pages in Chinese, as the program speaks (the engine's own texts follow the default
    // locale, UseChineseLocale).
    profile->setHttpAcceptLanguage(QStringLiteral("zh-CN,zh"));
    return profile;
}

BrowserBox::BrowserBox(QWidget* parent, std::function<QWebEngineProfile*()> profile)
    : QWidget(parent), profile_(std::move(profile)) {}

void BrowserBox::Load(const QUrl& url) {
    url_ = url;
    if (view_ != nullptr)
        view_->setUrl(url_);
}

void BrowserBox::SetLoadFailureNotice(const QString& notice) {
    loadFailureNotice_ = notice;
}

QRect BrowserBox::VisiblePart() const {
    QRect visible = rect();
    for (const QWidget* parent = parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        visible &= QRect(mapFrom(parent, QPoint(0, 0)), parent->size());
        if (parent->isWindow())
            break;
    }
    return visible;
}

void BrowserBox::ShowLoadFailure() {
    view_->setHtml(LoadFailurePage(loadFailureNotice_, url_, VisiblePart()));
}

QWebEngineView* BrowserBox::EnsureView() {
    if (view_ != nullptr)
        return view_;
    QWebEngineProfile* profile = profile_ ? profile_() : nullptr;
    if (profile == nullptr)
        return nullptr;
    // The view and its page belong to the box, so they go with the box's window.
    view_ = new QWebEngineView(this);
    view_->setPage(new QWebEnginePage(profile, view_));
    // The clipped views show only part of a page: no scroll bars over the visible part.
    view_->page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    if (!loadFailureNotice_.isEmpty()) {
        // Instead of the engine's error page, which would show cut by the offset. A load the
        // user or a newer load stopped has not failed; the program's own page never fails.
        view_->page()->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        connect(view_->page(), &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& loading) {
                    if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                        loading.url().scheme() != QStringLiteral("data"))
                        ShowLoadFailure();
                });
    }
    view_->setAccessibleName(accessibleName());
    view_->setGeometry(rect());
    view_->show();
    if (!url_.isEmpty())
        view_->setUrl(url_);
    emit viewCreated(view_);
    return view_;
}

void BrowserBox::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (view_ != nullptr || scheduled_)
        return;
    // After this paint has reached the screen, not inside it.
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { EnsureView(); });
}

void BrowserBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_ != nullptr)
        view_->setGeometry(rect());
}

} // namespace dalmiro
