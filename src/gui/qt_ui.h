#pragma once
// The control operations on real Qt widgets. Both windows are built from app's layout tables;
// every operation addresses a control by its ControlId, runs on the interface thread (a call
// from a worker is carried over and waited for) and converts between the core's GBK text and
// QString at this boundary. A control of a closed window reads as empty and ignores writes; a
// control or menu its window's layout does not have is a fault of the caller, logged (once per
// name) as a Qt warning.
#include "app/ui.h"
#include "gui/window_builder.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

class QWebEngineProfile;
class QWebEngineView;

namespace dalmiro {

class AlertSound;
class BalloonTip;
class CookieBridge;
class TrayNotice;
class TrendWindow;

class QtUi final : public Ui {
  public:
    // Needs a QApplication. Installs itself as the program's event pump (util's PumpEvents).
    QtUi();
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    void SetEventSink(EventSink sink) override;

    // How addresses are opened (default: the desktop's web browser). Tests replace it.
    void SetAddressOpener(std::function<void(const std::string&)> opener);

    // The widgets themselves, for tests and tools; null when the window is closed.
    QWidget* WindowWidget(WindowId window) const;
    QWidget* ControlWidget(ControlId control) const;
    QMenu* Menu(MenuId menu) const;
    QAction* MenuAction(MenuId menu) const;
    // The profile of a session's browser views, made with its first view (or now).
    QWebEngineProfile* BrowserProfile(BrowserSession session = BrowserSession::BackOffice);

    Text GetText(ControlId control) override;
    void SetText(ControlId control, const Text& text) override;
    void SetLink(ControlId control, const std::string& url) override;
    std::string GetLink(ControlId control) override;

    bool IsChecked(ControlId control) override;
    void SetChecked(ControlId control, bool checked) override;

    int ComboSelectedIndex(ControlId control) override;
    void SetComboSelectedIndex(ControlId control, int index) override;
    Text ComboItemText(ControlId control, int index) override;
    int ComboItemCount(ControlId control) override;
    void ComboClear(ControlId control) override;
    void ComboInsertItem(ControlId control, int index, const Text& text) override;

    int ListSelectedRow(ControlId control) override;
    std::vector<int> ListSelectedRows(ControlId control) override;
    void SetListSelectedRow(ControlId control, int row) override;
    int ListRowCount(ControlId control) override;
    Text ListCellText(ControlId control, int row, int column) override;
    void SetListCellText(ControlId control, int row, int column, const Text& text) override;
    int ListAppendRow(ControlId control) override;
    void ListDeleteRow(ControlId control, int row) override;
    void ListClear(ControlId control) override;
    int ListColumnCount(ControlId control) override;
    Text ListColumnTitle(ControlId control, int column) override;
    void SetListColumnTitle(ControlId control, int column, const Text& title) override;
    int ListColumnWidth(ControlId control, int column) override;
    int ListAppendRows(ControlId control, std::vector<std::vector<Text>> rows) override;
    std::vector<std::vector<Text>> ListRows(ControlId control) override;
    std::vector<Text> ListColumnTexts(ControlId control, int column) override;
    void ListReplaceRows(ControlId control, std::vector<std::vector<Text>> rows) override;
    void ListDeleteRows(ControlId control, std::vector<int> rows) override;
    void ListReorderRows(ControlId control, const std::vector<int>& order) override;
    void SetListRowTexts(ControlId control, int row, int firstColumn,
                         std::vector<Text> texts) override;
    void SetCellColour(ControlId control, int row, int column, Colour text,
                       std::optional<Colour> background) override;
    std::vector<ColouredCell> ListColouredCells(ControlId control) override;

    void SetPicture(ControlId control, const Bytes& image) override;
    void SetPictureScaled(ControlId control, bool scaled) override;

    void SetProgressMaximum(ControlId control, int maximum) override;
    int ProgressMaximum(ControlId control) override;
    void SetProgressPosition(ControlId control, int position) override;
    int ProgressPosition(ControlId control) override;

    void OpenWindow(WindowId window) override;
    void CloseWindow(WindowId window) override;
    bool IsWindowOpen(WindowId window) override;
    void ShowWindow(WindowId window, bool visible) override;
    bool IsWindowVisible(WindowId window) override;
    void EnableWindow(WindowId window, bool enabled) override;
    bool IsWindowEnabled(WindowId window) override;
    Text WindowTitle(WindowId window) override;

    void LoadUrl(ControlId control, const std::string& url) override;

    void PopupMenu(MenuId menu) override;
    void ShowBalloonTip(ControlId control, const Text& text) override;
    void ShowTrend(const TrendView& view) override;
    // The trend window once a trend was shown (nullptr before), for tests and screenshots.
    TrendWindow* Trend() const { return trend_.get(); }

    MessageAnswer ShowMessage(const Text& text, const Text& caption, MessageButtons buttons,
                              MessageIcon icon, std::optional<WindowId> owner) override;
    std::optional<Text> AskText(WindowId owner, const Text& prompt, const Text& caption,
                                const Text& initial) override;
    std::optional<BidRule> AskBatchBid(WindowId owner, std::span<const BidRuleRow> rows,
                                       const BidRule& initial) override;
    std::optional<WatchSettings> AskWatch(WindowId owner, const WatchSettings& initial) override;
    std::optional<std::string> AskFileName(const FileDialogRequest& request) override;
    std::optional<FileChoice> AskFileChoice(const FileDialogRequest& request) override;

    void SetClipboardText(const Text& text) override;
    Text ClipboardText() override;

    void PlayAlert() override;
    bool NotifyTray(const Text& title, const std::vector<Text>& lines) override;
    void OpenAddress(const std::string& url) override;
    void ApplySkin(int number) override;

    void ProcessPendingEvents() override;

  private:
    class WindowWatcher;

    std::optional<BuiltWindow>& Slot(WindowId window); // where the window lives while open
    BuiltWindow* Window(WindowId window);
    const BuiltWindow* Window(WindowId window) const;
    template <typename Widget> Widget* Find(ControlId control) const;
    // Whether the window's layout has the control (or menu); logs the first call that names one
    // it does not have.
    bool Known(ControlId control) const;
    bool Known(MenuId menu) const;
    void WarnUnknown(const char* what, WindowId window, std::string_view name) const;
    void Report(WindowId window, std::string_view source, EventKind kind, const EventArgs& args);
    // Takes a window out of service: its controls read empty from now on, and its widgets go
    // once the events in progress have returned.
    void Retire(WindowId window);
    void ReleaseRetired();
    QWebEngineProfile* Profile(BrowserSession session);
    void CloseAndNotify(WindowId window);

    // Declared first so that they are destroyed last: every page built on them goes with the
    // windows. The back office's profile, whose cookies the cookie bridge shares with the HTTP
    // calls, and the one of the pages from outside, which shares nothing.
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWebEngineProfile> outsideProfile_;
    std::unique_ptr<QObject> context_; // lives on the interface thread; target of queued calls
    std::unique_ptr<CookieBridge> cookieBridge_;
    std::unique_ptr<AlertSound> alert_;
    std::unique_ptr<TrayNotice> tray_; // made by the first notification
    std::unique_ptr<BalloonTip> tip_;
    std::optional<BuiltWindow> main_;
    std::optional<BuiltWindow> analysis_;
    std::unique_ptr<WindowWatcher> watcher_;
    std::unique_ptr<TrendWindow> trend_;
    // Closed windows whose widgets may still have a handler of theirs on the stack; they are
    // handed to Qt's deferred deletion once no handler runs.
    std::vector<std::unique_ptr<QWidget>> retired_;
    int handlerDepth_ = 0;
    EventSink sink_;
    std::function<void(const std::string&)> addressOpener_;
    mutable std::mutex warnedMutex_;
    mutable std::set<std::string, std::less<>> warned_; // "window/name" already logged
};

template <typename Widget> Widget* QtUi::Find(ControlId control) const {
    if (!Known(control))
        return nullptr;
    const BuiltWindow* built = Window(control.window);
    return built == nullptr ? nullptr : qobject_cast<Widget*>(built->Widget(control.name));
}

} // namespace dalmiro
