#pragma once
// The in-memory control operations for tests. Both windows are built from app's layout tables;
// texts are kept as GBK. Events reach the handlers only through Fire (or the window creation of
// OpenWindow and the closing of CloseWindow, which is also how a test closes a window as the
// merchant would), which calls the installed event sink. A window is hidden while its Created
// event runs and shows afterwards, as on Qt. ProcessPendingEvents runs what a test has
// queued, so the nested-event behaviour of long runs is exact: "click 停止查询 at the third
// pump". Dialogs and message boxes answer from scripts and record what they showed. Every
// operation takes a mutex, so worker threads may use it too; callbacks run without the lock.
//
// Addressing a control that is not in its window's layout, selecting a menu item it does not
// have, or popping up a menu that is not a hidden top-level menu, is a fault of the caller and
// fails the running test.
#include "app/cell_colours.h"
#include "app/layout.h"
#include "app/ui.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace dalmiro::test {

struct ShownMessage {
    Text text;
    Text caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    std::optional<WindowId> owner;
};

struct TextQuestion {
    WindowId owner = WindowId::Main;
    Text prompt;
    Text caption;
    Text initial;
};

// What the batch-bid dialog was shown.
struct BatchBidQuestion {
    WindowId owner = WindowId::Main;
    std::vector<BidRuleRow> rows;
    BidRule initial;
};

// What the watch dialog was shown.
struct WatchQuestion {
    WindowId owner = WindowId::Main;
    WatchSettings initial;
};

// Names are kept as strings: a record outlives the ControlId it was asked with.
struct FileQuestion {
    WindowId window = WindowId::Main;
    std::string dialog;
    FileDialogMode mode = FileDialogMode::Open;
    Text title;
    Text filter;
    Text defaultFileName;
    Text defaultExtension;
    OverwritePrompt overwrite = OverwritePrompt::Ask;
};

struct BalloonTip {
    WindowId window = WindowId::Main;
    std::string control;
    Text text;
};

struct Popup {
    WindowId window = WindowId::Main;
    std::string menu;
};

// A notification the tray showed.
struct TrayNotice {
    Text title;
    std::vector<Text> lines;
};

struct LoadedUrl {
    WindowId window = WindowId::Main;
    std::string control;
    std::string url;
};

class MemoryUi : public Ui {
  public:
    // MainWindow starts open, visible and enabled with the layout's initial contents; its
    // Created event is not reported (fire it, or call the handler, when a test wants it).
    // AnalysisWindow starts closed. The constructing thread is the interface thread.
    MemoryUi();
    ~MemoryUi() override;

    // ---- test helpers ----

    // Reports an event of the control through the sink, as a click would. Nothing is reported for
    // a closed window. Returns whether the sink was called.
    bool Fire(ControlId control, EventKind event, const EventArgs& args = {});
    // Reports the window's Created event, as its creation would.
    bool FireCreated(WindowId window);
    // Reports an event exactly as the sink receives it (window and source name), for tests that
    // walk the binding table itself.
    bool Fire(WindowId window, std::string_view source, EventKind event,
              const EventArgs& args = {});
    // Selects a menu item (Fire with MenuSelected).
    bool SelectMenu(MenuId item);
    // Makes the tab current and reports TabChanged when it changed.
    void SelectTab(ControlId tabs, int tab);
    int CurrentTab(ControlId tabs);
    // Selects exactly these rows of a list view; `current` is the row last clicked (what
    // ListSelectedRow gives), -1 for the first of them.
    void SelectListRows(ControlId list, const std::vector<int>& rows, int current = -1);
    // Appends a row with these cell texts (GBK); returns its index (ListAppendRowWith).
    int AddListRow(ControlId list, std::vector<Text> cells) {
        return ListAppendRowWith(list, std::move(cells));
    }

    // What a list cell paints with (SetCellColour); nothing while the list paints as usual.
    std::optional<CellPaint> ListCellPaint(ControlId list, int row, int column);
    // A list's own text and background colours: black on white until a test gives others.
    ListPalette ListOwnColours(ControlId list);
    void SetListOwnColours(ControlId list, const ListPalette& own);

    // Runs `action` during the `pump`-th ProcessPendingEvents call from now (1 = the next one).
    // Actions due at the same call run in the order they were queued.
    void QueueAfterEvents(int pump, std::function<void()> action);
    // Runs `action` at the next ProcessPendingEvents call.
    void Post(std::function<void()> action) { QueueAfterEvents(1, std::move(action)); }
    // Runs every queued action now, whatever its due call, in due order.
    void RunAllQueued();
    int PumpCount() const;
    int QueuedActionCount() const;
    // Runs `action` once, during the first ProcessPendingEvents call (from now on) at which
    // `condition` holds, after the queued actions due then. Conditions are asked in the order they
    // were given, without the Ui's lock held. For nesting a command at a point of a run named by
    // what happened (a request the services received, a row written), not by how many times
    // events ran before.
    void RunWhen(std::function<bool()> condition, std::function<void()> action);

    // Scripted answers, used first-in first-out. Without a script: message boxes answer OK (or
    // Yes), text questions answer their initial text, file dialogs are cancelled.
    void ScriptMessageAnswer(MessageAnswer answer);
    void ScriptTextAnswer(std::optional<Text> answer);
    void ScriptFileAnswer(std::optional<std::string> path);
    // The batch-bid dialog's answer: a rule confirmed, or nothing (cancelled). Without a script
    // the dialog confirms its initial rule when that changes a row, and is cancelled otherwise
    // (its confirming button is disabled then).
    void ScriptBatchBidAnswer(std::optional<BidRule> rule);
    // The watch dialog's answer: settings confirmed, or nothing (cancelled). Without a script the
    // dialog is cancelled: a watch confirmed by default would run until a test ended it.
    void ScriptWatchAnswer(std::optional<WatchSettings> settings);
    // A file dialog's answer with the filter chosen (AskFileName gives its path).
    void ScriptFileChoice(std::optional<FileChoice> choice);

    // What was shown or done, in order.
    std::vector<ShownMessage> Messages() const;
    std::vector<TextQuestion> TextQuestions() const;
    std::vector<FileQuestion> FileQuestions() const;
    std::vector<BatchBidQuestion> BatchBidQuestions() const;
    std::vector<WatchQuestion> WatchQuestions() const;
    std::vector<BalloonTip> BalloonTips() const;
    // Every view the trend window showed, in order.
    std::vector<TrendView> Trends() const;
    std::vector<Popup> Popups() const;
    std::vector<LoadedUrl> LoadedUrls() const;
    std::vector<std::string> OpenedAddresses() const;
    std::vector<int> AppliedSkins() const;
    int AlertCount() const;
    // The notifications the tray showed, in order. The desktop has a tray until a test says it
    // has none (NotifyTray then answers false and shows nothing).
    std::vector<TrayNotice> TrayNotices() const;
    void SetTrayAvailable(bool available);
    // The last address loaded into a browser view (empty when none or the window is closed).
    std::string LoadedUrlOf(ControlId browser);
    Bytes Picture(ControlId picture);
    bool IsPictureScaled(ControlId picture);
    // How many times a window was created (its Created event reported) by OpenWindow.
    int CreationCount(WindowId window) const;

    // A write to a row outside a list of an open window (a cell's text, a row's texts, a cell's
    // colours, the deletion of one row) is ignored, as the interface promises, and fails the
    // running test: the command wrote by a position that no longer holds its row. Tests that
    // show the promise itself allow such writes.
    void AllowRowsOutsideLists();
    // How many writes went to a row outside a list so far, allowed or not.
    int RowsOutsideWritten() const;
    // How many times the rows of a list, or the items of a combo box, were written since its
    // window was created (cells, rows, colours, items); 0 while the window is closed.
    int WritesTo(ControlId list);

    // ---- Ui ----
    void SetEventSink(EventSink sink) override;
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
    int ListAppendRows(ControlId list, std::vector<std::vector<Text>> rows) override;
    std::vector<std::vector<Text>> ListRows(ControlId list) override;
    std::vector<Text> ListColumnTexts(ControlId list, int column) override;
    void ListReplaceRows(ControlId list, std::vector<std::vector<Text>> rows) override;
    void ListDeleteRows(ControlId list, std::vector<int> rows) override;
    void ListReorderRows(ControlId list, const std::vector<int>& order) override;
    void SetListRowTexts(ControlId list, int row, int firstColumn,
                         std::vector<Text> texts) override;
    void SetCellColour(ControlId list, int row, int column, Colour text,
                       std::optional<Colour> background) override;
    std::vector<ColouredCell> ListColouredCells(ControlId list) override;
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
    struct Column {
        Text title;
        int width = 0;
    };
    struct Control {
        ControlKind kind = ControlKind::Label;
        const ControlSpec* spec = nullptr;
        Text text;
        std::string link;
        bool checked = false;
        std::vector<Text> items;
        int selectedItem = -1;
        int currentTab = 0;
        std::vector<Column> columns;
        std::vector<std::vector<Text>> rows;
        std::vector<int> selectedRows; // ascending
        int currentRow = -1;           // the row last clicked; -1 none
        CellColours colours;           // in step with `rows`
        ListPalette ownColours;
        Bytes picture;
        bool scaled = false;
        int progressMaximum = 100;
        int progressPosition = 0;
        std::string url;
        int writes = 0; // WritesTo
    };
    struct Window {
        bool open = false;
        bool visible = false;
        bool enabled = false;
        Text title;
        std::map<std::string, Control, std::less<>> controls;
    };

    Window& WindowOf(WindowId window);
    void Build(WindowId window); // fresh contents from the layout, open
    // The control of an open window; nullptr when the window is closed or the name is unknown
    // (the latter fails the test).
    Control* Find(ControlId control);
    // Find, for an operation that writes the control's rows or items: counts the write.
    Control* FindWritten(ControlId control);
    static void Report(const char* what, WindowId window, std::string_view name);
    // Whether `row` is outside the control's rows; such a write is counted and, unless allowed,
    // fails the test. Called with the lock held.
    bool RowOutside(const Control& control, ControlId id, int row, const char* operation);

    mutable std::mutex mutex_;
    std::thread::id interfaceThread_;
    EventSink sink_;
    Window main_;
    Window analysis_;
    int creations_[2] = {0, 0};
    int pumps_ = 0;
    std::multimap<int, std::function<void()>> queued_; // due pump -> action, in queue order
    struct Watch {
        std::function<bool()> condition;
        std::function<void()> action;
    };
    std::vector<Watch> watches_; // RunWhen's, in the order given
    void RunDueWatches();
    std::deque<MessageAnswer> messageAnswers_;
    std::deque<std::optional<Text>> textAnswers_;
    std::deque<std::optional<FileChoice>> fileAnswers_;
    std::deque<std::optional<BidRule>> batchBidAnswers_;
    std::vector<ShownMessage> messages_;
    std::vector<TextQuestion> textQuestions_;
    std::vector<FileQuestion> fileQuestions_;
    std::vector<BatchBidQuestion> batchBidQuestions_;
    std::deque<std::optional<WatchSettings>> watchAnswers_;
    std::vector<WatchQuestion> watchQuestions_;
    std::vector<BalloonTip> balloonTips_;
    std::vector<TrendView> trends_;
    std::vector<Popup> popups_;
    std::vector<LoadedUrl> loadedUrls_;
    std::vector<std::string> openedAddresses_;
    std::vector<int> skins_;
    int alerts_ = 0;
    std::vector<TrayNotice> trayNotices_;
    bool trayAvailable_ = true;
    Text clipboard_;
    bool rowsOutsideAllowed_ = false;
    int rowsOutsideWritten_ = 0;
};

} // namespace dalmiro::test
