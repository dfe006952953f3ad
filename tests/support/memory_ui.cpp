/*
 * Keeps an in-memory model of the two windows and their controls, built from the program's layout
 * specs, and answers the Ui calls the program makes against it. One mutex guards all state.
 * Methods that reach the event sink copy it under the lock and call it after releasing the lock,
 * so a handler may call back into the Ui. Each dialog method records its question and pops the
 * next scripted answer from a first-in, first-out queue, falling back to a fixed default when none
 * is scripted. Actions queued for a later pump, and watches, run only from ProcessPendingEvents on
 * the thread that built the object.
 */
#include "support/memory_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace dalmiro::test {
namespace {

// An index is in range when 0 <= index < size: for size 3, indexes 0 to 2 pass, while -1 and 3
// fail.
bool InRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

} // namespace

// The constructing thread becomes the interface thread, the only one whose ProcessPendingEvents
// runs queued actions. MainWindow is built open, shown and enabled, with no Created event and
// without counting as a creation.
MemoryUi::MemoryUi() : interfaceThread_(std::this_thread::get_id()) {
    Build(WindowId::Main);
    main_.visible = true;
    main_.enabled = true;
}

MemoryUi::~MemoryUi() = default;

// A name missing from the layout becomes a non-fatal gtest failure, so the test continues and the
// caller returns its empty result.
void MemoryUi::Report(const char* what, WindowId window, std::string_view name) {
    ADD_FAILURE() << what << " \"" << name << "\" in " << WindowName(window);
}

// Every id other than Analysis maps to the main window.
MemoryUi::Window& MemoryUi::WindowOf(WindowId window) {
    return window == WindowId::Analysis ? analysis_ : main_;
}

// Replaces all state the window had with fresh values from its layout spec; captions, combo items
// and column titles are stored as GBK. Each control keeps a pointer to its spec, which SetChecked
// reads to find a radio button's group.
void MemoryUi::Build(WindowId id) {
    const WindowSpec& layout = LayoutOf(id);
    Window window;
    window.open = true;
    window.title = Gbk(layout.caption);
    for (const ControlSpec& spec : layout.controls) {
        Control control;
        control.kind = spec.kind;
        control.spec = &spec;
        control.text = Gbk(spec.caption);
        control.checked = spec.checked;
        for (std::string_view item : spec.items)
            control.items.push_back(Gbk(item));
        for (const ColumnSpec& column : spec.columns)
            control.columns.push_back({Gbk(column.title), column.width});
        control.colours = CellColours(static_cast<int>(spec.columns.size()));
        window.controls.emplace(std::string(spec.name), std::move(control));
    }
    WindowOf(id) = std::move(window);
}

// Callers hold mutex_. A name absent from the layout is reported as a failure, while a known
// control of a closed window quietly gives null, so calls on a closed window do nothing.
MemoryUi::Control* MemoryUi::Find(ControlId id) {
    Window& data = WindowOf(id.window);
    if (FindControl(id.window, id.name) == nullptr) {
        Report("no control", id.window, id.name);
        return nullptr;
    }
    if (!data.open)
        return nullptr;
    const auto found = data.controls.find(id.name);
    return found == data.controls.end() ? nullptr : &found->second;
}

// ---- test helpers ----

bool MemoryUi::Fire(WindowId window, std::string_view source, EventKind event,
                    const EventArgs& args) {
    // The sink is copied under the lock and called outside it, so a handler can call back into
    // MemoryUi without deadlocking. With the window closed or no sink set, nothing is sent and
    // false is returned.
    EventSink sink;
    {
        std::lock_guard lock(mutex_);
        if (!WindowOf(window).open || !sink_)
            return false;
        sink = sink_;
    }
    sink(window, source, event, args);
    return true;
}

bool MemoryUi::Fire(ControlId control, EventKind event, const EventArgs& args) {
    if (FindControl(control.window, control.name) == nullptr) {
        Report("no control", control.window, control.name);
        return false;
    }
    return Fire(control.window, control.name, event, args);
}

// Uses the window's own name as the source, the same source OpenWindow's Created event carries.
bool MemoryUi::FireCreated(WindowId window) {
    return Fire(window, WindowName(window), EventKind::Created);
}

bool MemoryUi::SelectMenu(MenuId item) {
    if (FindMenu(item.window, item.caption) == nullptr) {
        Report("no menu", item.window, item.caption);
        return false;
    }
    return Fire(item.window, item.caption, EventKind::MenuSelected);
}

// An out-of-range tab is ignored. TabChanged fires only when the tab actually changes, and only
// after the lock is released.
void MemoryUi::SelectTab(ControlId tabs, int tab) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        Control* control = Find(tabs);
        if (control == nullptr || !InRange(tab, control->items.size()))
            return;
        changed = control->currentTab != tab;
        control->currentTab = tab;
    }
    if (changed)
        Fire(tabs, EventKind::TabChanged);
}

int MemoryUi::CurrentTab(ControlId tabs) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(tabs);
    return control != nullptr ? control->currentTab : -1;
}

// Rows outside the list are dropped, and the rest are sorted and deduplicated: rows {3, 1, 3, 9}
// on a 5-row list select {1, 3}. The current row is `current` when it is in range, otherwise the
// first entry of `rows` as passed, or -1 when `rows` is empty.
void MemoryUi::SelectListRows(ControlId list, const std::vector<int>& rows, int current) {
    std::lock_guard lock(mutex_);
    Control* control = Find(list);
    if (control == nullptr)
        return;
    control->selectedRows.clear();
    for (int row : rows) {
        if (InRange(row, control->rows.size()))
            control->selectedRows.push_back(row);
    }
    std::sort(control->selectedRows.begin(), control->selectedRows.end());
    control->selectedRows.erase(
        std::unique(control->selectedRows.begin(), control->selectedRows.end()),
        control->selectedRows.end());
    control->currentRow = InRange(current, control->rows.size()) ? current
                          : rows.empty()                         ? -1
                                                                 : rows.front();
}

// The action is keyed by the pump count at which it becomes due; pump 0 or 1 both mean the next
// ProcessPendingEvents. For example, with pumps_ at 4 and pump 2, the action runs at pump 6.
void MemoryUi::QueueAfterEvents(int pump, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queued_.emplace(pumps_ + std::max(pump, 1), std::move(action));
}

// Runs every queued action whatever its due pump, including actions that other actions queue,
// until the queue is empty. The lock is released around each action.
void MemoryUi::RunAllQueued() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (queued_.empty())
                return;
            action = std::move(queued_.begin()->second);
            queued_.erase(queued_.begin());
        }
        action();
    }
}

// A watch is tested at the end of each ProcessPendingEvents and runs once, at the first pump where
// its condition holds.
void MemoryUi::RunWhen(std::function<bool()> condition, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    watches_.push_back({std::move(condition), std::move(action)});
}

// All watches are taken out under the lock, so conditions and actions run unlocked, and every
// condition is tested before any due action runs.
void MemoryUi::RunDueWatches() {
    std::vector<Watch> watches;
    {
        std::lock_guard lock(mutex_);
        watches.swap(watches_);
    }
    std::vector<std::function<void()>> due;
    std::vector<Watch> waiting;
    for (Watch& watch : watches) {
        if (watch.condition())
            due.push_back(std::move(watch.action));
        else
            waiting.push_back(std::move(watch));
    }
    {
        // Ahead of any a condition gave meanwhile.
        std::lock_guard lock(mutex_);
        watches_.insert(watches_.begin(), std::make_move_iterator(waiting.begin()),
                        std::make_move_iterator(waiting.end()));
    }
    // Due actions run only after the waiting watches are restored, so a watch added by one of them
    // is first tested at the next pump.
    for (const std::function<void()>& action : due)
        action();
}

int MemoryUi::PumpCount() const {
    std::lock_guard lock(mutex_);
    return pumps_;
}

int MemoryUi::QueuedActionCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queued_.size());
}

// Each scripted answer is consumed by one matching question, in the order the answers were
// scripted.
void MemoryUi::ScriptMessageAnswer(MessageAnswer answer) {
    std::lock_guard lock(mutex_);
    messageAnswers_.push_back(answer);
}

void MemoryUi::ScriptTextAnswer(std::optional<Text> answer) {
    std::lock_guard lock(mutex_);
    textAnswers_.push_back(std::move(answer));
}

// Shares its queue with ScriptFileChoice. A path is wrapped in a FileChoice, while nullopt is
// queued as is and later returned by the dialog.
void MemoryUi::ScriptFileAnswer(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    if (path.has_value())
        fileAnswers_.push_back(FileChoice{std::move(*path), 0});
    else
        fileAnswers_.push_back(std::nullopt);
}

void MemoryUi::ScriptBatchBidAnswer(std::optional<BidRule> rule) {
    std::lock_guard lock(mutex_);
    batchBidAnswers_.push_back(std::move(rule));
}

void MemoryUi::ScriptWatchAnswer(std::optional<WatchSettings> settings) {
    std::lock_guard lock(mutex_);
    watchAnswers_.push_back(std::move(settings));
}

void MemoryUi::ScriptFileChoice(std::optional<FileChoice> choice) {
    std::lock_guard lock(mutex_);
    fileAnswers_.push_back(std::move(choice));
}

// Each reader returns a copy taken under the lock, so the test can inspect it while other threads
// go on recording.
std::vector<ShownMessage> MemoryUi::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<TextQuestion> MemoryUi::TextQuestions() const {
    std::lock_guard lock(mutex_);
    return textQuestions_;
}

std::vector<BatchBidQuestion> MemoryUi::BatchBidQuestions() const {
    std::lock_guard lock(mutex_);
    return batchBidQuestions_;
}

std::vector<WatchQuestion> MemoryUi::WatchQuestions() const {
    std::lock_guard lock(mutex_);
    return watchQuestions_;
}

std::vector<FileQuestion> MemoryUi::FileQuestions() const {
    std::lock_guard lock(mutex_);
    return fileQuestions_;
}

std::vector<BalloonTip> MemoryUi::BalloonTips() const {
    std::lock_guard lock(mutex_);
    return balloonTips_;
}

std::vector<Popup> MemoryUi::Popups() const {
    std::lock_guard lock(mutex_);
    return popups_;
}

std::vector<LoadedUrl> MemoryUi::LoadedUrls() const {
    std::lock_guard lock(mutex_);
    return loadedUrls_;
}

std::vector<std::string> MemoryUi::OpenedAddresses() const {
    std::lock_guard lock(mutex_);
    return openedAddresses_;
}

std::vector<int> MemoryUi::AppliedSkins() const {
    std::lock_guard lock(mutex_);
    return skins_;
}

int MemoryUi::AlertCount() const {
    std::lock_guard lock(mutex_);
    return alerts_;
}

std::vector<TrayNotice> MemoryUi::TrayNotices() const {
    std::lock_guard lock(mutex_);
    return trayNotices_;
}

void MemoryUi::SetTrayAvailable(bool available) {
    std::lock_guard lock(mutex_);
    trayAvailable_ = available;
}

std::string MemoryUi::LoadedUrlOf(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->url : std::string();
}

Bytes MemoryUi::Picture(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->picture : Bytes();
}

bool MemoryUi::IsPictureScaled(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr && control->scaled;
}

// Counts the builds made by OpenWindow, at index 1 for AnalysisWindow and 0 for MainWindow. The
// constructor's MainWindow is not counted.
int MemoryUi::CreationCount(WindowId window) const {
    std::lock_guard lock(mutex_);
    return creations_[window == WindowId::Analysis ? 1 : 0];
}

// ---- Ui ----

void MemoryUi::SetEventSink(EventSink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

// Unknown controls and controls of a closed window read as empty text.
Text MemoryUi::GetText(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    if (control == nullptr)
        return {};
    // A combo box reads as its selected item.
    if (control->kind == ControlKind::ComboBox)
        return InRange(control->selectedItem, control->items.size())
                   ? control->items[control->selectedItem]
                   : Text();
    return control->text;
}

void MemoryUi::SetText(ControlId id, const Text& text) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id))
        control->text = text;
}

void MemoryUi::SetLink(ControlId id, const std::string& url) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id))
        control->link = url;
}

std::string MemoryUi::GetLink(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->link : std::string();
}

bool MemoryUi::IsChecked(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr && control->checked;
}

void MemoryUi::SetChecked(ControlId id, bool checked) {
    std::lock_guard lock(mutex_);
    Control* control = Find(id);
    if (control == nullptr)
        return;
    control->checked = checked;
    // Radio buttons with the same parent and page form one group: checking one unchecks the others.
    if (!checked || control->kind != ControlKind::RadioButton)
        return;
    // Runs under the same lock as the check, so the whole group changes in one step. The checked
    // control itself is skipped by comparing addresses.
    for (auto& [otherName, other] : WindowOf(id.window).controls) {
        if (&other != control && other.kind == ControlKind::RadioButton &&
            other.spec->parent == control->spec->parent && other.spec->tab == control->spec->tab)
            other.checked = false;
    }
}

void MemoryUi::SetPicture(ControlId id, const Bytes& image) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id))
        control->picture = image;
}

void MemoryUi::SetPictureScaled(ControlId id, bool scaled) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id))
        control->scaled = scaled;
}

// A negative maximum becomes 0, and the current position is clamped into the new range: position
// 80 with the maximum set to 50 becomes 50.
void MemoryUi::SetProgressMaximum(ControlId id, int maximum) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id)) {
        control->progressMaximum = std::max(maximum, 0);
        control->progressPosition =
            std::clamp(control->progressPosition, 0, control->progressMaximum);
    }
}

int MemoryUi::ProgressMaximum(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->progressMaximum : 0;
}

// Positions outside 0 to maximum are clamped: with maximum 100, -5 becomes 0 and 120 becomes 100.
void MemoryUi::SetProgressPosition(ControlId id, int position) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id))
        control->progressPosition = std::clamp(position, 0, control->progressMaximum);
}

int MemoryUi::ProgressPosition(ControlId id) {
    std::lock_guard lock(mutex_);
    const Control* control = Find(id);
    return control != nullptr ? control->progressPosition : 0;
}

// Opening a window that is already open changes nothing and sends no event. Otherwise the window
// is rebuilt from its layout, so every control starts from its spec values.
void MemoryUi::OpenWindow(WindowId window) {
    EventSink sink;
    {
        std::lock_guard lock(mutex_);
        Window& data = WindowOf(window);
        if (data.open)
            return; // already open: brought to the front
        Build(window);
        // As on Qt: the Created event runs while the window is still hidden; it may show, hide
        // or close the window itself. The window shows once the event has returned.
        data.visible = false;
        data.enabled = true;
        ++creations_[window == WindowId::Analysis ? 1 : 0];
        sink = sink_;
    }
    // With no sink set, no Created event is sent, but the window is still shown below.
    if (sink)
        sink(window, WindowName(window), EventKind::Created, {});
    // The window is shown only if the Created handler left it open; a handler that closed it keeps
    // it closed.
    std::lock_guard lock(mutex_);
    if (Window& data = WindowOf(window); data.open)
        data.visible = true;
}

void MemoryUi::CloseWindow(WindowId window) {
    std::vector<WindowId> closed;
    EventSink sink;
    {
        std::lock_guard lock(mutex_);
        // Closing MainWindow closes AnalysisWindow with it, whose close is reported first.
        if (window == WindowId::Main && analysis_.open)
            closed.push_back(WindowId::Analysis);
        if (WindowOf(window).open)
            closed.push_back(window);
        // State is wiped before any Closed event fires, so handlers see the windows already closed
        // and their controls unreachable.
        for (WindowId id : closed)
            WindowOf(id) = Window{};
        sink = sink_;
    }
    // With no sink set, the windows still close, just silently.
    if (!sink)
        return;
    for (WindowId id : closed)
        sink(id, WindowName(id), EventKind::Closed, {});
}

bool MemoryUi::IsWindowOpen(WindowId window) {
    std::lock_guard lock(mutex_);
    return WindowOf(window).open;
}

// Has no effect on a closed window; the same holds for EnableWindow.
void MemoryUi::ShowWindow(WindowId window, bool visible) {
    std::lock_guard lock(mutex_);
    Window& data = WindowOf(window);
    if (data.open)
        data.visible = visible;
}

bool MemoryUi::IsWindowVisible(WindowId window) {
    std::lock_guard lock(mutex_);
    return WindowOf(window).visible;
}

void MemoryUi::EnableWindow(WindowId window, bool enabled) {
    std::lock_guard lock(mutex_);
    Window& data = WindowOf(window);
    if (data.open)
        data.enabled = enabled;
}

bool MemoryUi::IsWindowEnabled(WindowId window) {
    std::lock_guard lock(mutex_);
    return WindowOf(window).enabled;
}

Text MemoryUi::WindowTitle(WindowId window) {
    std::lock_guard lock(mutex_);
    return WindowOf(window).title;
}

// Every load is recorded, repeats of the same URL included, and only for a reachable control.
void MemoryUi::LoadUrl(ControlId id, const std::string& url) {
    std::lock_guard lock(mutex_);
    if (Control* control = Find(id)) {
        control->url = url;
        loadedUrls_.push_back({id.window, std::string(id.name), url});
    }
}

// The caption must name a popup menu in the layout. On a closed window, the popup is dropped
// without any failure being reported.
void MemoryUi::PopupMenu(MenuId menu) {
    std::lock_guard lock(mutex_);
    if (!IsPopupMenu(menu.window, menu.caption)) {
        Report("no popup menu", menu.window, menu.caption);
        return;
    }
    if (WindowOf(menu.window).open)
        popups_.push_back({menu.window, std::string(menu.caption)});
}

void MemoryUi::ShowBalloonTip(ControlId id, const Text& text) {
    std::lock_guard lock(mutex_);
    if (Find(id) != nullptr)
        balloonTips_.push_back({id.window, std::string(id.name), text});
}

void MemoryUi::ShowTrend(const TrendView& view) {
    std::lock_guard lock(mutex_);
    trends_.push_back(view);
}

std::vector<TrendView> MemoryUi::Trends() const {
    std::lock_guard lock(mutex_);
    return trends_;
}

// Each message is recorded. With no answer scripted, a Yes/No box answers Yes and every other box
// answers Ok.
MessageAnswer MemoryUi::ShowMessage(const Text& text, const Text& caption, MessageButtons buttons,
                                    MessageIcon icon, std::optional<WindowId> owner) {
    std::lock_guard lock(mutex_);
    messages_.push_back({text, caption, buttons, icon, owner});
    if (!messageAnswers_.empty()) {
        const MessageAnswer answer = messageAnswers_.front();
        messageAnswers_.pop_front();
        return answer;
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

// With no answer scripted, the question returns its initial text unchanged. A scripted nullopt is
// returned as is.
std::optional<Text> MemoryUi::AskText(WindowId owner, const Text& prompt, const Text& caption,
                                      const Text& initial) {
    std::lock_guard lock(mutex_);
    textQuestions_.push_back({owner, prompt, caption, initial});
    if (!textAnswers_.empty()) {
        std::optional<Text> answer = std::move(textAnswers_.front());
        textAnswers_.pop_front();
        return answer;
    }
    return initial;
}

// The rows are copied into the record because a span does not own them. With no answer scripted,
// the initial rule is returned, unless PreviewBids finds it changes no bid, in which case nullopt
// is returned.
std::optional<BidRule> MemoryUi::AskBatchBid(WindowId owner, std::span<const BidRuleRow> rows,
                                             const BidRule& initial) {
    std::lock_guard lock(mutex_);
    batchBidQuestions_.push_back({owner, {rows.begin(), rows.end()}, initial});
    if (!batchBidAnswers_.empty()) {
        std::optional<BidRule> answer = std::move(batchBidAnswers_.front());
        batchBidAnswers_.pop_front();
        return answer;
    }
    if (PreviewBids(initial, rows).Changing() == 0)
        return std::nullopt;
    return initial;
}

// Unlike the text and batch-bid questions, an unscripted watch question returns nullopt rather
// than the initial settings.
std::optional<WatchSettings> MemoryUi::AskWatch(WindowId owner, const WatchSettings& initial) {
    std::lock_guard lock(mutex_);
    watchQuestions_.push_back({owner, initial});
    if (watchAnswers_.empty())
        return std::nullopt;
    std::optional<WatchSettings> answer = std::move(watchAnswers_.front());
    watchAnswers_.pop_front();
    return answer;
}

// Records the same question as AskFileChoice and pops from the same queue, keeping only the path.
std::optional<std::string> MemoryUi::AskFileName(const FileDialogRequest& request) {
    std::optional<FileChoice> choice = AskFileChoice(request);
    if (!choice.has_value())
        return std::nullopt;
    return std::move(choice->path);
}

// A name that is not a file dialog in the layout is reported, but the question is still recorded
// and answered. With no answer scripted, nullopt is returned.
std::optional<FileChoice> MemoryUi::AskFileChoice(const FileDialogRequest& request) {
    std::lock_guard lock(mutex_);
    const ControlId dialog = request.dialog;
    const ControlSpec* spec = FindControl(dialog.window, dialog.name);
    if (spec == nullptr || spec->kind != ControlKind::FileDialog)
        Report("no file dialog", dialog.window, dialog.name);
    fileQuestions_.push_back({dialog.window, std::string(dialog.name), request.mode, request.title,
                              request.filter, request.defaultFileName, request.defaultExtension,
                              request.overwrite});
    if (!fileAnswers_.empty()) {
        std::optional<FileChoice> answer = std::move(fileAnswers_.front());
        fileAnswers_.pop_front();
        return answer;
    }
    return std::nullopt;
}

void MemoryUi::SetClipboardText(const Text& text) {
    std::lock_guard lock(mutex_);
    clipboard_ = text;
}

Text MemoryUi::ClipboardText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void MemoryUi::PlayAlert() {
    std::lock_guard lock(mutex_);
    ++alerts_;
}

// When the tray is set unavailable, returns false and records nothing.
bool MemoryUi::NotifyTray(const Text& title, const std::vector<Text>& lines) {
    std::lock_guard lock(mutex_);
    if (!trayAvailable_)
        return false;
    trayNotices_.push_back({title, lines});
    return true;
}

void MemoryUi::OpenAddress(const std::string& url) {
    std::lock_guard lock(mutex_);
    openedAddresses_.push_back(url);
}

void MemoryUi::ApplySkin(int number) {
    std::lock_guard lock(mutex_);
    skins_.push_back(number);
}

// Calls from any other thread return at once without counting a pump.
void MemoryUi::ProcessPendingEvents() {
    if (std::this_thread::get_id() != interfaceThread_)
        return;
    // The new count is captured once, so when an action pumps again and raises pumps_, this loop
    // still runs only actions due by its own count; the nested call runs the later ones itself.
    int pump = 0;
    {
        std::lock_guard lock(mutex_);
        pump = ++pumps_;
    }
    // Runs the actions due by this pump; an action may queue more or pump again itself.
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            // Because the earliest-due entry sits at the front, the loop stops at the first entry
            // not yet due.
            if (queued_.empty() || queued_.begin()->first > pump)
                break;
            action = std::move(queued_.begin()->second);
            queued_.erase(queued_.begin());
        }
        action();
    }
    // Watches are tested only after the due actions have run, so their conditions see those
    // actions' effects.
    RunDueWatches();
}

} // namespace dalmiro::test
