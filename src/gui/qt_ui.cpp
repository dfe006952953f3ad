/*
 * Implements the Ui operations on Qt widgets. Each public call runs through OnGuiThread with
 * context_ as target and looks its control up with Find, which checks the layout through Known and
 * logs an unknown name once. Text crosses between GBK and QString here. BuildWindow fills the
 * main_ or analysis_ slot, and events from the widgets reach the sink through Report, which counts
 * nested handlers in handlerDepth_. A close goes through CloseAndNotify and Retire: these empty
 * the slot at once but keep the widgets in retired_ until no handler runs, then hand them to
 * deleteLater.
 */
#include "gui/qt_ui.h"

#include "app/layout.h"
#include "gui/alert_sound.h"
#include "gui/balloon_tip.h"
#include "gui/batch_bid_dialog.h"
#include "gui/browser_view.h"
#include "gui/cookie_bridge.h"
#include "gui/dialogs.h"
#include "gui/gui_text.h"
#include "gui/gui_thread.h"
#include "gui/hyperlink_label.h"
#include "gui/picture_box.h"
#include "gui/skin.h"
#include "gui/tray_notice.h"
#include "gui/trend_window.h"
#include "gui/watch_dialog.h"
#include "util/event_pump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QWebEngineProfile>

#include <cstdio>
#include <exception>

namespace dalmiro {

namespace {

// show alone can leave an already open window behind others; raise stacks it on top and
// activateWindow asks for it to become the active window.
void BringToFront(QWidget& top) {
    top.show();
    top.raise();
    top.activateWindow();
}

} // namespace

// Turns the user's closing of a window into the program's closing of it.
class QtUi::WindowWatcher : public QObject {
  public:
    explicit WindowWatcher(QtUi& ui) : ui_(ui) {}

    // Only Close events on the two built top-level windows are taken. Accepting the event and
    // returning true stops Qt's own close handling, so a user's close goes through CloseAndNotify
    // like a programmatic one. Every other event, and closes of any other object, pass through
    // untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return false;
        for (WindowId id : {WindowId::Main, WindowId::Analysis}) {
            if (ui_.WindowWidget(id) == watched) {
                event->accept();
                ui_.CloseAndNotify(id);
                return true;
            }
        }
        return false;
    }

  private:
    QtUi& ui_;
};

// The pump is installed last, once every member it may use exists; its lambda captures this, which
// is why the destructor clears it first.
QtUi::QtUi()
    : context_(std::make_unique<QObject>()), alert_(std::make_unique<AlertSound>()),
      tip_(std::make_unique<BalloonTip>()), watcher_(std::make_unique<WindowWatcher>(*this)) {
    SetEventPump([this] { ProcessPendingEvents(); });
}

// Both profiles are made lazily on first use and then reused. Only the back-office profile gets a
// CookieBridge on its cookie store, made in the same step, so the bridge never exists without its
// profile.
QWebEngineProfile* QtUi::Profile(BrowserSession session) {
    if (session == BrowserSession::Outside) {
        if (outsideProfile_ == nullptr)
            outsideProfile_ = MakeBrowserProfile();
        return outsideProfile_.get();
    }
    if (profile_ == nullptr) {
        profile_ = MakeBrowserProfile();
        cookieBridge_ = std::make_unique<CookieBridge>(profile_->cookieStore());
    }
    return profile_.get();
}

// Public entry that first moves to the interface thread; BuildWindow's callback calls Profile
// directly because building already runs there.
QWebEngineProfile* QtUi::BrowserProfile(BrowserSession session) {
    return OnGuiThread(context_.get(), [this, session] { return Profile(session); });
}

// The pump is cleared so no later pump reaches a half-destroyed object. The filters are removed so
// tearing down the widgets does not come back into CloseAndNotify. clearing retired_ then deletes
// the windows at once, not later, while the profiles, declared earlier in the class, still exist.
QtUi::~QtUi() {
    SetEventPump({});
    for (WindowId id : {WindowId::Analysis, WindowId::Main}) {
        if (BuiltWindow* built = Window(id)) {
            built->top->removeEventFilter(watcher_.get());
            retired_.push_back(std::move(built->top));
        }
    }
    analysis_.reset();
    main_.reset();
    retired_.clear();
    // Windows closed earlier went to Qt's deferred deletion; finish it while the profile their
    // pages use still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtUi::SetEventSink(EventSink sink) {
    sink_ = std::move(sink);
}

void QtUi::SetAddressOpener(std::function<void(const std::string&)> opener) {
    addressOpener_ = std::move(opener);
}

// Any id other than Main maps to the analysis slot.
std::optional<BuiltWindow>& QtUi::Slot(WindowId window) {
    return window == WindowId::Main ? main_ : analysis_;
}

BuiltWindow* QtUi::Window(WindowId window) {
    std::optional<BuiltWindow>& slot = Slot(window);
    return slot.has_value() ? &*slot : nullptr;
}

const BuiltWindow* QtUi::Window(WindowId window) const {
    // Repeats Slot's choice because Slot is non-const.
    const std::optional<BuiltWindow>& slot = window == WindowId::Main ? main_ : analysis_;
    return slot.has_value() ? &*slot : nullptr;
}

QWidget* QtUi::WindowWidget(WindowId window) const {
    const BuiltWindow* built = Window(window);
    return built == nullptr ? nullptr : built->top.get();
}

QWidget* QtUi::ControlWidget(ControlId control) const {
    return Find<QWidget>(control);
}

// Null for a menu the layout lacks (logged once), for a closed window, or for a caption the built
// window did not record.
QMenu* QtUi::Menu(MenuId menu) const {
    const BuiltWindow* built = Known(menu) ? Window(menu.window) : nullptr;
    if (built == nullptr)
        return nullptr;
    auto found = built->menus.find(menu.caption);
    return found == built->menus.end() ? nullptr : found->second.data();
}

QAction* QtUi::MenuAction(MenuId menu) const {
    const BuiltWindow* built = Known(menu) ? Window(menu.window) : nullptr;
    if (built == nullptr)
        return nullptr;
    auto found = built->actions.find(menu.caption);
    return found == built->actions.end() ? nullptr : found->second.data();
}

// Checks the static layout tables, not the live widgets, so a control of a closed window still
// counts as known and is not logged.
bool QtUi::Known(ControlId control) const {
    if (FindControl(control.window, control.name) != nullptr)
        return true;
    WarnUnknown("control", control.window, control.name);
    return false;
}

bool QtUi::Known(MenuId menu) const {
    if (FindMenu(menu.window, menu.caption) != nullptr)
        return true;
    WarnUnknown("menu", menu.window, menu.caption);
    return false;
}

// The key is the window's name, a slash and the control or menu name; insert's second is false
// when that key is already present, so each name is logged once per QtUi. The mutex lets callers
// on any thread share the set and is released before logging.
void QtUi::WarnUnknown(const char* what, WindowId window, std::string_view name) const {
    std::string key(WindowName(window));
    key += '/';
    key += name;
    {
        std::lock_guard lock(warnedMutex_);
        if (!warned_.insert(key).second)
            return;
    }
    qWarning("dalmiro: %s has no %s \"%.*s\"", WindowName(window).data(), what,
             static_cast<int>(name.size()), name.data());
}

// With no sink set, the event is dropped and nothing is counted.
void QtUi::Report(WindowId window, std::string_view source, EventKind kind, const EventArgs& args) {
    if (!sink_)
        return;
    // handlerDepth_ counts handlers on the stack, including nested ones that start while a handler
    // pumps events or runs a modal dialog.
    ++handlerDepth_;
    // A handler's failure must not unwind through Qt's event delivery (Qt ends the program
    // then); the event is dropped and the program goes on.
    try {
        sink_(window, source, kind, args);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dalmiro: the handler of %.*s failed: %s\n",
                     static_cast<int>(source.size()), source.data(), error.what());
    } catch (...) {
        std::fprintf(stderr, "dalmiro: the handler of %.*s failed\n",
                     static_cast<int>(source.size()), source.data());
    }
    // The decrement comes after both catches, so the count stays balanced even when a handler
    // throws. Windows retired meanwhile are released only when the outermost handler returns, so
    // no handler returns into a deleted widget.
    --handlerDepth_;
    if (handlerDepth_ == 0)
        ReleaseRetired();
}

// Does nothing for a window that is already retired, so a second close is harmless.
void QtUi::Retire(WindowId window) {
    std::optional<BuiltWindow>& slot = Slot(window);
    if (!slot.has_value())
        return;
    std::unique_ptr<QWidget> top = std::move(slot->top);
    slot.reset(); // from here on its controls read empty and ignore writes
    // The filter is removed so a later Close event on this widget is not taken again.
    top->removeEventFilter(watcher_.get());
    top->hide();
    retired_.push_back(std::move(top));
    // Outside any handler, for example a close started by code rather than an event, the widget is
    // handed to deletion right away.
    if (handlerDepth_ == 0)
        ReleaseRetired();
}

void QtUi::ReleaseRetired() {
    // Deferred, so that the event that closed the window finishes on live widgets.
    for (std::unique_ptr<QWidget>& top : retired_)
        top.release()->deleteLater();
    // Each pointer was released above, so clear only drops empty unique_ptrs.
    retired_.clear();
}

// The windows are retired before any Closed event is reported, so a handler that reads their
// controls sees them empty, and one that calls CloseWindow again finds nothing to do. With both
// open, closing Main reports Analysis's Closed first, then Main's.
void QtUi::CloseAndNotify(WindowId window) {
    if (Window(window) == nullptr)
        return;
    Retire(window);
    if (window == WindowId::Main && Window(WindowId::Analysis) != nullptr) {
        // The ranking window ends with the program.
        Retire(WindowId::Analysis);
        Report(WindowId::Analysis, WindowName(WindowId::Analysis), EventKind::Closed, {});
    }
    Report(window, WindowName(window), EventKind::Closed, {});
}

// ---- texts ----

Text QtUi::GetText(ControlId control) {
    // The casts are tried in order and the first match wins. The multi-line edit converts through
    // the Lines variants. Any widget of none of these types, such as a list, reads as empty.
    return OnGuiThread(context_.get(), [&]() -> Text {
        QWidget* widget = Find<QWidget>(control);
        if (widget == nullptr)
            return {};
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return ToGbk(edit->text());
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            return ToGbkLines(edit->toPlainText());
        if (auto* link = qobject_cast<HyperlinkLabel*>(widget))
            return ToGbk(link->Caption());
        if (auto* label = qobject_cast<QLabel*>(widget))
            return ToGbk(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return ToGbk(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            return ToGbk(group->title());
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            return ToGbk(combo->currentText());
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            return ToGbk(tabs->tabText(tabs->currentIndex()));
        return {};
    });
}

// Unlike GetText, combo boxes and tabs are not written here: they, like every other type, return
// before the accessible name is touched.
void QtUi::SetText(ControlId control, const Text& text) {
    OnGuiThread(context_.get(), [&] {
        QWidget* widget = Find<QWidget>(control);
        if (widget == nullptr)
            return;
        // A caption is also what a screen reader says for the control; an edit box keeps the
        // name of its label.
        bool captioned = true;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(FromGbk(text));
            captioned = false;
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            edit->setPlainText(FromGbkLines(text));
            captioned = false;
        } else if (auto* link = qobject_cast<HyperlinkLabel*>(widget)) {
            link->SetCaption(FromGbk(text));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(FromGbk(text));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(FromGbk(text));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(FromGbk(text));
        } else {
            return;
        }
        if (captioned) {
            // An empty caption falls back to the control's layout name, so a button set to empty
            // text is still named by its ControlId name.
            widget->setAccessibleName(text.empty() ? FromUtf8(control.name) : FromGbk(text));
        }
    });
}

void QtUi::SetLink(ControlId control, const std::string& url) {
    OnGuiThread(context_.get(), [&] {
        if (auto* link = Find<HyperlinkLabel>(control))
            link->SetLink(QString::fromStdString(url));
    });
}

std::string QtUi::GetLink(ControlId control) {
    return OnGuiThread(context_.get(), [&]() -> std::string {
        auto* link = Find<HyperlinkLabel>(control);
        return link == nullptr ? std::string() : link->Link().toStdString();
    });
}

// Only radio buttons are read; any other control reads as false.
bool QtUi::IsChecked(ControlId control) {
    return OnGuiThread(context_.get(), [&] {
        auto* radio = Find<QRadioButton>(control);
        return radio != nullptr && radio->isChecked();
    });
}

void QtUi::SetChecked(ControlId control, bool checked) {
    OnGuiThread(context_.get(), [&] {
        if (auto* radio = Find<QRadioButton>(control))
            radio->setChecked(checked);
    });
}

// ---- pictures ----

void QtUi::SetPicture(ControlId control, const Bytes& image) {
    OnGuiThread(context_.get(), [&] {
        if (auto* picture = Find<PictureBox>(control))
            picture->SetImage(image);
    });
}

void QtUi::SetPictureScaled(ControlId control, bool scaled) {
    OnGuiThread(context_.get(), [&] {
        if (auto* picture = Find<PictureBox>(control))
            picture->SetScaled(scaled);
    });
}

// ---- windows ----

void QtUi::OpenWindow(WindowId window) {
    // An open window is only brought to the front, never rebuilt, so its controls keep their
    // contents.
    OnGuiThread(context_.get(), [&] {
        if (BuiltWindow* open = Window(window)) {
            BringToFront(*open->top);
            return;
        }
        std::optional<BuiltWindow>& slot = Slot(window);
        // The profile callback calls Profile directly because building already runs on the
        // interface thread. Events from the window's widgets are reported tagged with this window.
        slot = BuildWindow(
            LayoutOf(window), [this](BrowserSession session) { return Profile(session); },
            [this, window](std::string_view source, EventKind kind, const EventArgs& args) {
                Report(window, source, kind, args);
            });
        slot->top->installEventFilter(watcher_.get());
        // Every hyperlink label opens its address through OpenAddress, so a replaced opener also
        // serves links. With the label as the connection's context, the connection goes when the
        // label is deleted.
        for (const auto& [name, control] : slot->controls) {
            if (auto* link = qobject_cast<HyperlinkLabel*>(control.widget.data())) {
                QObject::connect(link, &HyperlinkLabel::linkClicked, link,
                                 [this](const QString& url) { OpenAddress(url.toStdString()); });
            }
        }
        // The created event runs while the window is still hidden; it may show, hide or even
        // close the window itself.
        Report(window, WindowName(window), EventKind::Created, {});
        // Looked up again because the Created handler may have closed the window, leaving the slot
        // empty.
        if (BuiltWindow* open = Window(window))
            BringToFront(*open->top);
    });
}

// Closing a window that is not open does nothing and reports no event.
void QtUi::CloseWindow(WindowId window) {
    OnGuiThread(context_.get(), [&] { CloseAndNotify(window); });
}

bool QtUi::IsWindowOpen(WindowId window) {
    return OnGuiThread(context_.get(), [&] { return Window(window) != nullptr; });
}

// Hiding keeps the window open: its controls keep working and IsWindowOpen stays true, unlike
// CloseWindow.
void QtUi::ShowWindow(WindowId window, bool visible) {
    OnGuiThread(context_.get(), [&] {
        if (BuiltWindow* built = Window(window))
            built->top->setVisible(visible);
    });
}

bool QtUi::IsWindowVisible(WindowId window) {
    return OnGuiThread(context_.get(), [&] {
        const BuiltWindow* built = Window(window);
        return built != nullptr && built->top->isVisible();
    });
}

void QtUi::EnableWindow(WindowId window, bool enabled) {
    OnGuiThread(context_.get(), [&] {
        if (BuiltWindow* built = Window(window))
            built->top->setEnabled(enabled);
    });
}

bool QtUi::IsWindowEnabled(WindowId window) {
    return OnGuiThread(context_.get(), [&] {
        const BuiltWindow* built = Window(window);
        return built != nullptr && built->top->isEnabled();
    });
}

Text QtUi::WindowTitle(WindowId window) {
    return OnGuiThread(context_.get(), [&]() -> Text {
        const BuiltWindow* built = Window(window);
        return built == nullptr ? Text() : ToGbk(built->top->windowTitle());
    });
}

void QtUi::LoadUrl(ControlId control, const std::string& url) {
    OnGuiThread(context_.get(), [&] {
        if (auto* browser = Find<BrowserBox>(control))
            browser->Load(QUrl(QString::fromStdString(url)));
    });
}

// ---- menus, tips, dialogs ----

void QtUi::PopupMenu(MenuId menu) {
    OnGuiThread(context_.get(), [&] {
        // Non-blocking: the chosen item reports its own event once the handler has returned.
        if (QMenu* popup = Menu(menu))
            popup->popup(QCursor::pos());
    });
}

void QtUi::ShowTrend(const TrendView& view) {
    OnGuiThread(context_.get(), [&] {
        // One trend window is made on first use and reused for every later trend.
        if (!trend_)
            trend_ = std::make_unique<TrendWindow>();
        trend_->Show(view);
    });
}

// A tooltip shown with QToolTip::showText from inside a popup-menu item's action or a
// double-click is hidden again within about 100 ms, as the menu closes and the mouse release and
// the focus and activation changes reach the application (on X11; Qt's offscreen platform has
// none of them). A show queued with zero delay is hidden the same way; one shown about 200 ms
// after the menu has gone stays. So the tip waits until no popup menu is open and no mouse button
// is down, and that much longer, whichever command asks for it.
void QtUi::ShowBalloonTip(ControlId control, const Text& text) {
    OnGuiThread(context_.get(), [&] {
        // The control is only checked against the layout; the tip is anchored on the whole window,
        // not on the control's widget.
        const BuiltWindow* built = Known(control) ? Window(control.window) : nullptr;
        if (built == nullptr)
            return;
        tip_->Show(built->top.get(), FromGbk(text));
    });
}

MessageAnswer QtUi::ShowMessage(const Text& text, const Text& caption, MessageButtons buttons,
                                MessageIcon icon, std::optional<WindowId> owner) {
    return OnGuiThread(context_.get(), [&] {
        // Without an owner, or with an owner window that is closed, the box gets no parent widget.
        QWidget* parent = owner.has_value() ? WindowWidget(*owner) : nullptr;
        return ShowMessageBox(parent, FromGbk(text), FromGbk(caption), buttons, icon);
    });
}

std::optional<Text> QtUi::AskText(WindowId owner, const Text& prompt, const Text& caption,
                                  const Text& initial) {
    return OnGuiThread(context_.get(), [&]() -> std::optional<Text> {
        std::optional<QString> answer =
            AskLine(WindowWidget(owner), FromGbk(prompt), FromGbk(caption), FromGbk(initial));
        // A nullopt from AskLine is passed on as nullopt; any other answer, even an empty one,
        // comes back converted.
        if (!answer.has_value())
            return std::nullopt;
        return ToGbk(*answer);
    });
}

std::optional<BidRule> QtUi::AskBatchBid(WindowId owner, std::span<const BidRuleRow> rows,
                                         const BidRule& initial) {
    return OnGuiThread(context_.get(), [&]() -> std::optional<BidRule> {
        BatchBidDialog dialog(WindowWidget(owner), rows, initial);
        // exec runs a nested event loop, so events and handlers of other windows can run before it
        // returns.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Rule();
    });
}

std::optional<WatchSettings> QtUi::AskWatch(WindowId owner, const WatchSettings& initial) {
    return OnGuiThread(context_.get(), [&]() -> std::optional<WatchSettings> {
        WatchDialog dialog(WindowWidget(owner), initial);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Settings();
    });
}

// Drops the filter index from AskFileChoice, which already makes the move to the interface thread.
std::optional<std::string> QtUi::AskFileName(const FileDialogRequest& request) {
    std::optional<FileChoice> choice = AskFileChoice(request);
    if (!choice.has_value())
        return std::nullopt;
    return std::move(choice->path);
}

std::optional<FileChoice> QtUi::AskFileChoice(const FileDialogRequest& request) {
    return OnGuiThread(context_.get(), [&]() -> std::optional<FileChoice> {
        Known(request.dialog); // logged when the window has no such dialog; it still asks
        // Index of the chosen filter, filled in by AskFilePath; it stays 0 when nothing is
        // written.
        int filter = 0;
        std::optional<QString> path =
            AskFilePath(WindowWidget(request.dialog.window), request.mode, FromGbk(request.title),
                        FromGbk(request.filter), FromGbk(request.defaultFileName),
                        FromGbk(request.defaultExtension), request.overwrite, &filter);
        if (!path.has_value())
            return std::nullopt;
        // encodeName gives the path in the local 8-bit encoding Qt uses for file names, not in
        // GBK.
        return FileChoice{QFile::encodeName(*path).toStdString(), filter};
    });
}

void QtUi::SetClipboardText(const Text& text) {
    OnGuiThread(context_.get(), [&] { QGuiApplication::clipboard()->setText(FromGbk(text)); });
}

Text QtUi::ClipboardText() {
    return OnGuiThread(context_.get(), [&] { return ToGbk(QGuiApplication::clipboard()->text()); });
}

void QtUi::PlayAlert() {
    OnGuiThread(context_.get(), [&] { alert_->Play(); });
}

bool QtUi::NotifyTray(const Text& title, const std::vector<Text>& lines) {
    return OnGuiThread(context_.get(), [&] {
        // Made by the first notification and reused afterwards; the result is whatever
        // TrayNotice::Show reports.
        if (!tray_)
            tray_ = std::make_unique<TrayNotice>();
        QStringList texts;
        for (const Text& line : lines)
            texts.push_back(FromGbk(line));
        return tray_->Show(FromGbk(title), texts);
    });
}

void QtUi::OpenAddress(const std::string& url) {
    // An empty address is dropped before the move to the interface thread; with an opener set, the
    // desktop is never asked.
    if (url.empty())
        return;
    OnGuiThread(context_.get(), [&] {
        if (addressOpener_)
            addressOpener_(url);
        else
            QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    });
}

void QtUi::ApplySkin(int number) {
    // Set on the whole application, so the skin reaches every window, including dialogs opened
    // later.
    OnGuiThread(context_.get(), [&] { qApp->setStyleSheet(SkinStyleSheet(number)); });
}

void QtUi::ProcessPendingEvents() {
    // Pumps only on the interface thread and does nothing on any other, because processEvents
    // serves only the calling thread's events.
    if (OnGuiThreadNow())
        QCoreApplication::processEvents();
}

} // namespace dalmiro
