#pragma once
// The run model: which long commands are going, which lists they write, and how they are stopped.
//
// Where runs execute. Every command and every long run executes on the interface thread; no run
// has a worker thread of its own. A run stays responsive by letting pending events run between
// its steps: the HTTP calls wait for their transfer while processing events, URL encoding
// processes events as it goes, and the run's pauses go through the clock, which processes events
// while it waits. Any other command (a stop, a clear, a sort, a second start, closing a window)
// therefore runs nested inside the run's event processing, and runs to its end before the run
// resumes. So one thread owns all program state and every list write: nothing needs a lock,
// nothing races, and tests drive the nesting step by step through the in-memory Ui's queue.
//
// What keeps a nested command from interleaving harmfully with a run is this model:
// - A run is started by its kind. The start is refused while a run of that kind is going, while
//   a going run writes a list this run writes, and while a run that either excludes is going; the
//   refusal names the run in the way, and BusyLine gives the one line to show. A started run is
//   held by a RunHandle, which ends the run when it goes out of scope.
// - Commands that clear, import into or sort a list ask WriterOf, and refuse or stop that run.
// - A going run is asked to end in one of two ways, kept with the run and nowhere else:
//   - stopped: its window is closing (StopWindow), the program is ending (StopAll), or its list
//     was cleared (Stop). It ends at its next step and sends nothing more; its pause wakes.
//   - finished: "停止查询" or "停止获取数据  " (FinishKeywordLoops) reaches the keyword loops,
//     the analysis run ("开始查询"), the data fetch ("获取数据") and the bid batches ("批量出价",
//     "撤销批量出价"), whichever is going, and each ends once its keyword (a batch: its request)
//     in hand is done. Chosen during the pause between two keywords, it lets the pause run its
//     course and the next keyword through, then the loop ends without a further pause: the back
//     office never sees two keywords closer together than the pause. A batch chosen to finish
//     during its pause sends no further request: a bid not yet sent stays as it was.
//   Either is asked of the runs going only: a run started later goes its whole way.
// - A run asks ShouldStop after each step, and pauses through Pause, which wakes as soon as the
//   run is stopped (not when it is to finish).
// - A run writes rows through the Ui's whole-row operations, never by a position it read before
//   events ran, unless it checked that the row still holds its keyword.
//
// Runs nest: a run started inside another's event processing ends before the outer one resumes.
// Runs are kept by an id, never by position, so a run that ends inside another's pause, a stop of
// one run, or a window closed while both go leaves every other run as it was.
//
// The model is used on the interface thread only.
#include "app/control_id.h"
#include "app/window_id.h"
#include "util/clock.h"
#include "util/text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace dalmiro {

enum class RunKind {
    CampaignLoad,  // "获取推广计划"
    ItemLoad,      // "获取推广宝贝"
    KeywordLoad,   // "获取关键词", and the load when the ranking window opens
    BidUpdate,     // "更新出价"
    BatchBid,      // "批量出价"
    BidUndo,       // "撤销批量出价"
    Analysis,      // "开始查询", and each run of a watch
    Watch,         // "定时查询": the analysis repeated on a schedule, waiting between its runs
    Rerank,        // "重查排名"
    Metrics,       // "获取数据"
    AutoMining,    // "自动淘词"
    FastMining,    // "极速"
    Removal,       // "去除包含关键词"
    ProvinceCount, // "省份处理"
    CityCount,     // "城市处理"
};

// The button or menu item that starts a run; its caption is the run's name in messages.
using RunStarter = std::variant<ControlId, MenuId>;

struct RunInfo {
    RunKind kind = RunKind::CampaignLoad;
    RunStarter starter;
    // The window whose closing stops the run.
    WindowId window = WindowId::Main;
    // The lists (list views and combo boxes) the run fills; while it goes, no other run that
    // fills one of them may start. A run that writes single cells it finds by key has none.
    std::span<const ControlId> writes;
    // A keyword loop: the merchant's stop commands finish it (FinishKeywordLoops).
    bool keywordLoop = false;
    // Runs that may not go while this one goes, nor this one while they go, though they write no
    // list in common.
    std::span<const RunKind> excludes = {};
};

// Every run kind, each once.
std::span<const RunInfo> RunTable();
const RunInfo& InfoOf(RunKind kind);
// The run's name as shown in messages: its starter's caption (UTF-8).
std::string_view RunName(RunKind kind);

// A going run as another command sees it.
struct GoingRun {
    RunKind kind = RunKind::CampaignLoad;
    // It was stopped or asked to finish, and ends soon.
    bool stopping = false;
};

// The one short line (GBK) that tells the merchant why a command did not start or act: the run
// in the way is going, or is about to stop.
Text BusyLine(const GoingRun& run);

class Runs;

// A started run, or the refusal of a start. A started run ends when the handle is destroyed or
// End is called; a moved-from handle ends nothing.
class RunHandle {
  public:
    RunHandle(RunHandle&& other) noexcept;
    RunHandle& operator=(RunHandle&& other) noexcept;
    RunHandle(const RunHandle&) = delete;
    RunHandle& operator=(const RunHandle&) = delete;
    ~RunHandle();

    // Whether the start went through (and the run has not ended).
    bool Started() const { return runs_ != nullptr; }
    explicit operator bool() const { return Started(); }
    // The going run that refused the start; meaningful only when the start was refused.
    const GoingRun& RefusedBy() const { return refusedBy_; }
    RunKind Kind() const { return kind_; }

    // Whether the run should end after the step in hand: it was stopped, or asked to finish. An
    // ended or refused run should always stop.
    bool ShouldStop() const;
    // Whether the run was stopped (its window is closing, its list was cleared, the program is
    // ending), not only asked to finish: it ends at once, without another request. An ended or
    // refused run counts as stopped.
    bool StopAsked() const;
    // Pauses through the clock, letting events run, and wakes as soon as StopAsked turns true (at
    // once when it already is). A run asked to finish pauses its whole time.
    WaitEnd Pause(std::int32_t microseconds) const;
    // Ends the run now, for instance before its completion message, so that a command chosen
    // while the message shows is not refused.
    void End();

  private:
    friend class Runs;
    RunHandle(Runs* runs, std::uint64_t id, RunKind kind) : runs_(runs), id_(id), kind_(kind) {}
    RunHandle(RunKind kind, GoingRun refusedBy) : kind_(kind), refusedBy_(refusedBy) {}

    Runs* runs_ = nullptr;
    std::uint64_t id_ = 0;
    RunKind kind_;
    GoingRun refusedBy_;
};

class Runs {
  public:
    Runs() = default;
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    // Starts a run of this kind, or refuses (see the top of this file).
    [[nodiscard]] RunHandle Start(RunKind kind);

    bool IsGoing(RunKind kind) const;
    // The going run that writes this list, if any.
    std::optional<GoingRun> WriterOf(ControlId list) const;
    // Every going run, the earliest started first.
    std::vector<GoingRun> Going() const;

    // Stops the going run of this kind (its list was cleared); false when none is going.
    bool Stop(RunKind kind);
    // Stops every going run of the window (the window is closing).
    void StopWindow(WindowId window);
    // Stops every going run (the program is ending).
    void StopAll();
    // Asks every going keyword loop to finish ("停止查询", "停止获取数据  "); a stopped one stays
    // stopped.
    void FinishKeywordLoops();

  private:
    friend class RunHandle;
    // What a going run was asked; a later ask never takes back an earlier, stronger one.
    enum class Asked { Nothing, Finish, Stop };
    struct Entry {
        std::uint64_t id = 0;
        RunKind kind = RunKind::CampaignLoad;
        Asked asked = Asked::Nothing;
    };

    static GoingRun AsGoing(const Entry& entry);
    const Entry* Find(std::uint64_t id) const;
    void End(std::uint64_t id);

    std::vector<Entry> going_;
    std::uint64_t nextId_ = 1;
};

} // namespace dalmiro
