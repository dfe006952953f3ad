#pragma once
// The embedded browser views. Their profiles are off the record, so nothing of a session is
// written to disk. The back office's views share one profile, whose cookies the cookie bridge
// sees; pages from elsewhere (the maker's counter page) have another one of their own, so that
// they never see or send the back office's session.
//
// Starting the browser engine takes most of a second, so a browser control is a box that makes
// its view only once the box has first been painted: the window shows at once, and the page
// follows. An address set before that is loaded as soon as the view exists.
//
// A box may be given a notice for pages that fail to load (no network, the server down): it then
// shows a short page of the program's own instead of the engine's error page, with the notice
// and a link that loads the address again, placed in the part of the box that its frames let
// show (the sign-in view is offset inside its frame).
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include <functional>
#include <memory>

namespace dalmiro {

// A new off-the-record profile for the views of one session. Owned by the Ui; it must outlive
// every view (and so every window) built on it.
std::unique_ptr<QWebEngineProfile> MakeBrowserProfile();

class BrowserBox : public QWidget {
    Q_OBJECT
  public:
    // `profile` gives the profile of the box's session, making it on first use.
    BrowserBox(QWidget* parent, std::function<QWebEngineProfile*()> profile);

    void Load(const QUrl& url);
    // The notice shown in place of a page that fails to load; empty (the default) leaves the
    // engine's own error page. Set before the view is made.
    void SetLoadFailureNotice(const QString& notice);
    // The part of the box its parents let show, in the box's coordinates.
    QRect VisiblePart() const;
    QUrl Address() const { return url_; }
    // The view, made now if it does not exist yet.
    QWebEngineView* EnsureView();
    QWebEngineView* View() const { return view_; }

  signals:
    void viewCreated(QWebEngineView* view);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowLoadFailure();

    std::function<QWebEngineProfile*()> profile_;
    QPointer<QWebEngineView> view_;
    QUrl url_;
    QString loadFailureNotice_;
    bool scheduled_ = false;
};

} // namespace dalmiro
