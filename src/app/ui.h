#pragma once
// The control operations. Handlers never touch widgets: they read and write controls through this
// interface, addressing every control by a `ControlId` constant of its window's controls header
// (app/main_window_controls.h, app/ranking_window_controls.h) and every menu by a `MenuId`.
// Texts crossing the interface are GBK (`Text`); control names and menu captions are
// identifiers, the UTF-8 literals of those headers.
//
// Two implementations: gui/ on Qt widgets, and tests/support's in-memory one. An operation called
// from a thread other than the interface thread runs on the interface thread and is waited for.
// A control of a closed window reads as empty (0, -1, "") and ignores writes.
#include "app/batch_bid_rule.h"
#include "app/cell_colours.h"
#include "app/colour.h"
#include "app/control_id.h"
#include "app/trend_view.h"
#include "app/watch_rule.h"
#include "util/text.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dalmiro {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

enum class FileDialogMode { Open, Save };
// Whether a save dialog asks before the chosen file replaces an existing one.
enum class OverwritePrompt { Ask, DontAsk };
struct FileDialogRequest {
    ControlId dialog; // the file-dialog component of the window that owns the dialog
    FileDialogMode mode = FileDialogMode::Open;
    Text title;           // GBK
    Text filter;          // GBK, "描述|*.txt|所有文件|*.*" pairs separated by '|'
    Text defaultFileName; // GBK
    // Added to a typed name that has no extension ("xls", without the dot); when empty, the first
    // filter's extension where that is one plain "*.ext".
    Text defaultExtension;
    OverwritePrompt overwrite = OverwritePrompt::Ask; // save dialogs only
};
// What a file dialog's user chose: the path (local file-system encoding) and the filter the
// dialog showed then, by its place among the filter's pairs (0 the first).
struct FileChoice {
    std::string path;
    int filter = 0;
    bool operator==(const FileChoice&) const = default;
};

// Events a control or menu item reports; see wiring/bindings.h for which handler each one runs.
enum class EventKind {
    Created,          // a window was created (before it is shown)
    Closed,           // a window was closed, by the user or by CloseWindow (its controls read
                      // empty already); closing MainWindow reports AnalysisWindow's close first
    TabChanged,       // the current tab of a tab control changed
    Clicked,          // a button was clicked
    LeftMouseDown,    // the left mouse button was pressed on a picture box
    ItemRightClicked, // a list item was right-clicked
    HeaderClicked,    // a list column header was clicked (args.column)
    DoubleClicked,    // a list was double-clicked (args.row)
    MenuSelected,     // a menu item was selected (source = its caption)
};

struct EventArgs {
    int row = -1;
    int column = -1;
};

class Ui {
  public:
    virtual ~Ui() = default;

    // Where the implementation reports events (installed by the application at start-up).
    using EventSink =
        std::function<void(WindowId, std::string_view source, EventKind, const EventArgs&)>;
    virtual void SetEventSink(EventSink sink) = 0;

    // Edit boxes, labels, hyperlink labels, buttons, group boxes: the text or caption.
    virtual Text GetText(ControlId control) = 0;
    virtual void SetText(ControlId control, const Text& text) = 0;
    // Hyperlink labels: the address opened when clicked.
    virtual void SetLink(ControlId control, const std::string& url) = 0;
    virtual std::string GetLink(ControlId control) = 0;

    // Radio buttons.
    virtual bool IsChecked(ControlId control) = 0;
    virtual void SetChecked(ControlId control, bool checked) = 0;

    // Combo boxes. Indexes are 0-based; -1 means nothing selected.
    virtual int ComboSelectedIndex(ControlId control) = 0;
    virtual void SetComboSelectedIndex(ControlId control, int index) = 0;
    virtual Text ComboItemText(ControlId control, int index) = 0;
    virtual int ComboItemCount(ControlId control) = 0;
    virtual void ComboClear(ControlId control) = 0;
    virtual void ComboInsertItem(ControlId control, int index, const Text& text) = 0;

    // List views in report view. Rows and columns are 0-based; -1 means none selected. Every row
    // has one cell per column; a cell or row outside the list reads empty and ignores writes.
    // The row a one-row command acts on: the current row (the one the user clicked or
    // right-clicked last) when it is selected, otherwise the first selected row.
    virtual int ListSelectedRow(ControlId control) = 0;
    virtual std::vector<int> ListSelectedRows(ControlId control) = 0; // ascending
    virtual void SetListSelectedRow(ControlId control, int row) = 0;  // -1 (or outside): none
    virtual int ListRowCount(ControlId control) = 0;
    virtual Text ListCellText(ControlId control, int row, int column) = 0;
    virtual void SetListCellText(ControlId control, int row, int column, const Text& text) = 0;
    // Appends an empty row and returns its index (-1 when the window is closed).
    virtual int ListAppendRow(ControlId control) = 0;
    // Deletes one row; the selected rows after it move up with their rows.
    virtual void ListDeleteRow(ControlId control, int row) = 0;
    // Deletes every row and the selection; the columns stay.
    virtual void ListClear(ControlId control) = 0;
    virtual int ListColumnCount(ControlId control) = 0;
    virtual Text ListColumnTitle(ControlId control, int column) = 0;
    virtual void SetListColumnTitle(ControlId control, int column, const Text& title) = 0;
    virtual int ListColumnWidth(ControlId control, int column) = 0;

    // Whole rows and whole lists, so that a run writes one call per row and a sort, an export or
    // an import of 100,000 rows takes a handful of calls. A row given as texts fills the columns
    // from the first: missing cells are empty, texts beyond the last column are dropped.
    //
    // Appends the rows in order; returns the index of the first of them (the row count when none
    // is given), -1 when the window is closed.
    virtual int ListAppendRows(ControlId list, std::vector<std::vector<Text>> rows) = 0;
    // Appends one row with its cells; returns its index (-1 when the window is closed).
    int ListAppendRowWith(ControlId list, std::vector<Text> cells) {
        std::vector<std::vector<Text>> rows;
        rows.push_back(std::move(cells));
        return ListAppendRows(list, std::move(rows));
    }
    // Every row, every column.
    virtual std::vector<std::vector<Text>> ListRows(ControlId list) = 0;
    // One column's text of every row; nothing for a column the list does not have.
    virtual std::vector<Text> ListColumnTexts(ControlId list, int column) = 0;
    // Puts these rows in place of all rows; the selection is cleared, as by ListClear.
    virtual void ListReplaceRows(ControlId list, std::vector<std::vector<Text>> rows) = 0;
    // Deletes the rows named, in any order; duplicates and rows outside the list are ignored. The
    // selected rows that stay move up with their rows.
    virtual void ListDeleteRows(ControlId list, std::vector<int> rows) = 0;
    // Puts the rows in a new order: new row i is old row order[i]. Rows move whole, every cell
    // with its row; the selection stays at its positions. Anything but a permutation of the rows
    // (a wrong length, a repeated or outside index) changes nothing.
    virtual void ListReorderRows(ControlId list, const std::vector<int>& order) = 0;
    // Writes several cells of one row: texts[i] into column firstColumn + i; texts that fall
    // outside the columns are dropped.
    virtual void SetListRowTexts(ControlId list, int row, int firstColumn,
                                 std::vector<Text> texts) = 0;

    // Gives one cell its own text colour and background (none: the list's background). Once a
    // cell of a list is coloured, every cell of it without colours paints black text on the
    // list's background; a cell set to the list's own colours loses its colours. Colours belong
    // to their rows: they move with a reorder and go with deleted rows, and clearing the list (or
    // replacing its rows) removes them all. A cell outside the list is ignored.
    virtual void SetCellColour(ControlId list, int row, int column, Colour text,
                               std::optional<Colour> background) = 0;
    // Every cell with colours of its own (as SetCellColour gave them), by row; nothing for a list
    // never coloured.
    virtual std::vector<ColouredCell> ListColouredCells(ControlId list) = 0;

    // Picture boxes: the picture from image bytes (empty or undecodable bytes clear it), and
    // whether it is scaled to fit.
    virtual void SetPicture(ControlId control, const Bytes& image) = 0;
    virtual void SetPictureScaled(ControlId control, bool scaled) = 0;

    // Progress bars. The position is held inside 0 ... maximum; a negative maximum counts as 0,
    // and a bar whose maximum is 0 shows empty.
    virtual void SetProgressMaximum(ControlId control, int maximum) = 0;
    virtual int ProgressMaximum(ControlId control) = 0;
    virtual void SetProgressPosition(ControlId control, int position) = 0;
    virtual int ProgressPosition(ControlId control) = 0;

    // Windows. OpenWindow creates the window (reporting its Created event while the window is
    // still hidden, then showing it) when it is not open, and brings it to the front; CloseWindow
    // closes it and reports its Closed event, as the user's closing does. Closing MainWindow
    // closes AnalysisWindow too; what ends the program is the Closed event's handler.
    virtual void OpenWindow(WindowId window) = 0;
    virtual void CloseWindow(WindowId window) = 0;
    virtual bool IsWindowOpen(WindowId window) = 0;
    virtual void ShowWindow(WindowId window, bool visible) = 0;
    virtual bool IsWindowVisible(WindowId window) = 0;
    virtual void EnableWindow(WindowId window, bool enabled) = 0;
    virtual bool IsWindowEnabled(WindowId window) = 0;
    virtual Text WindowTitle(WindowId window) = 0;

    // Browser views: load an address.
    virtual void LoadUrl(ControlId control, const std::string& url) = 0;

    // Opens the trend window (one at a time, a new view replacing the one shown) with the chart
    // and table of the view, or only its notice line when it has one.
    virtual void ShowTrend(const TrendView& view) = 0;

    // Pops up a hidden top-level menu (by caption) at the mouse position.
    virtual void PopupMenu(MenuId menu) = 0;
    // Shows a balloon tip component's text at the mouse position.
    virtual void ShowBalloonTip(ControlId control, const Text& text) = 0;

    // Message box; `owner` empty means no owner window.
    virtual MessageAnswer ShowMessage(const Text& text, const Text& caption, MessageButtons buttons,
                                      MessageIcon icon, std::optional<WindowId> owner) = 0;
    // A one-line input (for instance a new bid); empty when cancelled.
    virtual std::optional<Text> AskText(WindowId owner, const Text& prompt, const Text& caption,
                                        const Text& initial) = 0;
    // The batch-bid dialog ("批量出价"), owned by `owner`: the rule, starting as `initial`, its
    // bounds, and the preview of `rows` (app/batch_bid_rule.h) updated as the rule is edited,
    // rows that would not change shown as such. Its confirming button names how many bids change
    // and is disabled while none would. The rule confirmed; nothing when cancelled.
    virtual std::optional<BidRule> AskBatchBid(WindowId owner, std::span<const BidRuleRow> rows,
                                               const BidRule& initial) = 0;
    // The watch dialog ("定时查询"), owned by `owner`: the interval in minutes (kLeastWatchMinutes
    // ... kMostWatchMinutes) and the alert rule, starting as `initial`. The settings confirmed;
    // nothing when cancelled.
    virtual std::optional<WatchSettings> AskWatch(WindowId owner, const WatchSettings& initial) = 0;
    // File dialogs; the chosen path (local file-system encoding), empty when cancelled.
    virtual std::optional<std::string> AskFileName(const FileDialogRequest& request) = 0;
    // The same dialog, telling also which filter was chosen; nothing when cancelled. A name typed
    // without extension gets the chosen filter's when that is one plain "*.ext".
    virtual std::optional<FileChoice> AskFileChoice(const FileDialogRequest& request) = 0;

    virtual void SetClipboardText(const Text& text) = 0;
    virtual Text ClipboardText() = 0;

    // Plays the program's alert sound once without waiting (silent without an audio device).
    virtual void PlayAlert() = 0;
    // Tells the lines (GBK) in one notification of the desktop's tray under the title, without
    // waiting and without taking the focus; false where the desktop has no tray, and nothing is
    // shown then.
    virtual bool NotifyTray(const Text& title, const std::vector<Text>& lines) = 0;
    // Opens an address in the user's default web browser.
    virtual void OpenAddress(const std::string& url) = 0;
    // Gives every window the numbered skin; a number without a skin applies none.
    virtual void ApplySkin(int number) = 0;

    // Lets queued window events run, then returns. Does nothing on other threads.
    virtual void ProcessPendingEvents() = 0;
};

} // namespace dalmiro
