/*
 * Keeps the run model: a constant table gives each run kind its starter, window, written lists,
 * keyword-loop flag and exclusions, and Runs holds the going runs as entries in start order, each
 * with an id and what it was asked. Start compares the new kind with every going entry and either
 * appends an entry or returns a refusal naming the first run in the way. RunHandle keeps only the
 * id and looks its entry up on each ShouldStop or StopAsked, so asks made by nested commands in
 * the meantime are seen at once. An ask only rises from Nothing to Finish to Stop, and ending
 * erases the entry by its id.
 */
#include "app/runs.h"

#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "app/run_texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dalmiro {
namespace {

namespace mw = main_window;
namespace rw = ranking_window;

// Each list set is a named array, so the table's spans point at storage that lasts the whole
// program.
constexpr ControlId kCampaignLists[] = {mw::kCampaignCombo};
constexpr ControlId kItemLists[] = {mw::kItemCombo};
constexpr ControlId kRankLists[] = {rw::kRankList};
constexpr ControlId kMiningLists[] = {mw::kMiningList};
// Automatic mining collects its words in the two hidden work lists before the result list.
constexpr ControlId kAutoMiningLists[] = {mw::kMiningList, mw::kFirstWorkList, mw::kSecondWorkList};
constexpr ControlId kRegionLists[] = {mw::kRegionList};
// A batch and its undo: the undo reads the bids the batch left.
constexpr RunKind kBatchExcludes[] = {RunKind::BidUndo};
// Excludes checks both directions, so the batch and its undo refuse each other whichever one
// starts second.
constexpr RunKind kUndoExcludes[] = {RunKind::BatchBid};

// clang-format off
constexpr std::array kRuns = {
    RunInfo{.kind = RunKind::CampaignLoad, .starter = mw::kGetCampaignsButton,
            .window = WindowId::Main, .writes = kCampaignLists},
    RunInfo{.kind = RunKind::ItemLoad, .starter = mw::kGetItemsButton,
            .window = WindowId::Main, .writes = kItemLists},
    // Started from MainWindow, but it fills the ranking window's list.
    RunInfo{.kind = RunKind::KeywordLoad, .starter = mw::kGetKeywordsButton,
            .window = WindowId::Analysis, .writes = kRankLists},
    // Writes the bid cell of the row it finds by keyword id: no list of its own.
    RunInfo{.kind = RunKind::BidUpdate, .starter = rw::kUpdateBidMenu,
            .window = WindowId::Analysis, .writes = {}},
    // Both write the bid cells of the rows they find by keyword id. "停止查询" ends them after
    // the request in hand.
    RunInfo{.kind = RunKind::BatchBid, .starter = rw::kBatchBidMenu,
            .window = WindowId::Analysis, .writes = {}, .keywordLoop = true,
            .excludes = kBatchExcludes},
    RunInfo{.kind = RunKind::BidUndo, .starter = rw::kUndoBatchBidMenu,
            .window = WindowId::Analysis, .writes = {}, .keywordLoop = true,
            .excludes = kUndoExcludes},
    RunInfo{.kind = RunKind::Analysis, .starter = rw::kStartQueryMenu,
            .window = WindowId::Analysis, .writes = kRankLists, .keywordLoop = true},
    // Writes only its own status line and alert list; each of its runs is an Analysis run of
    // its own, so that between them the window is free. "停止查询" finishes the run going, not
    // the watch; "停止定时" and closing the window end both.
    RunInfo{.kind = RunKind::Watch, .starter = rw::kWatchMenu,
            .window = WindowId::Analysis, .writes = {}},
    RunInfo{.kind = RunKind::Rerank, .starter = rw::kRecheckRankMenu,
            .window = WindowId::Analysis, .writes = kRankLists},
    RunInfo{.kind = RunKind::Metrics, .starter = mw::kFetchDataMenu,
            .window = WindowId::Main, .writes = kMiningLists, .keywordLoop = true},
    RunInfo{.kind = RunKind::AutoMining, .starter = mw::kAutoMineButton,
            .window = WindowId::Main, .writes = kAutoMiningLists},
    RunInfo{.kind = RunKind::FastMining, .starter = mw::kFastMineButton,
            .window = WindowId::Main, .writes = kMiningLists},
    RunInfo{.kind = RunKind::Removal, .starter = mw::kRemoveContainingMenu,
            .window = WindowId::Main, .writes = kMiningLists},
    RunInfo{.kind = RunKind::ProvinceCount, .starter = mw::kProvinceButton,
            .window = WindowId::Main, .writes = kRegionLists},
    RunInfo{.kind = RunKind::CityCount, .starter = mw::kCityButton,
            .window = WindowId::Main, .writes = kRegionLists},
};
// clang-format on

// The table is indexed by kind.
constexpr bool TableFollowsKinds() {
    // InfoOf indexes kRuns by the enum value, so entry i must have kind i. With two entries
    // swapped, the build fails instead of one kind getting another's starter and lists.
    for (std::size_t i = 0; i < kRuns.size(); ++i) {
        if (static_cast<std::size_t>(kRuns[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(TableFollowsKinds(), "kRuns lists every RunKind once, in the order of the enum");

// A run with no lists shares nothing, so the bid runs never clash through a list. Rerank and
// Analysis both write kRankList, so either one blocks the other.
bool SharesAList(const RunInfo& a, const RunInfo& b) {
    return std::ranges::any_of(a.writes, [&b](const ControlId& list) {
        return std::ranges::find(b.writes, list) != b.writes.end();
    });
}

// Whether either run excludes the other.
bool Excludes(const RunInfo& a, const RunInfo& b) {
    return std::ranges::find(a.excludes, b.kind) != a.excludes.end() ||
           std::ranges::find(b.excludes, a.kind) != b.excludes.end();
}

} // namespace

std::span<const RunInfo> RunTable() {
    return kRuns;
}

// Plain indexing by the enum value, relying on the order checked by the static_assert.
const RunInfo& InfoOf(RunKind kind) {
    return kRuns[static_cast<std::size_t>(kind)];
}

std::string_view RunName(RunKind kind) {
    // A menu starter carries its own caption. A control's caption comes from its layout spec, with
    // the control's name used when the layout has no such control.
    struct Caption {
        std::string_view operator()(const MenuId& menu) const { return menu.caption; }
        std::string_view operator()(const ControlId& control) const {
            const ControlSpec* spec = FindControl(control.window, control.name);
            return spec != nullptr ? spec->caption : control.name;
        }
    };
    return std::visit(Caption{}, InfoOf(kind).starter);
}

Text BusyLine(const GoingRun& run) {
    // A stopping run gets kStopping even when it is a keyword loop, because asking the merchant to
    // stop it again would do nothing. An Analysis run that was asked nothing gets the stoppable
    // line.
    const std::string_view state = run.stopping                   ? run_texts::kStopping
                                   : InfoOf(run.kind).keywordLoop ? run_texts::kGoingStoppable
                                                                  : run_texts::kGoing;
    std::string line;
    line += run_texts::kNameOpen;
    line += RunName(run.kind);
    line += run_texts::kNameClose;
    line += state;
    return Gbk(line);
}

// ---- RunHandle ----

RunHandle::RunHandle(RunHandle&& other) noexcept
    : runs_(std::exchange(other.runs_, nullptr)), id_(other.id_), kind_(other.kind_),
      refusedBy_(other.refusedBy_) {}

// Ends the run held until now before taking the other's, so a reassigned handle leaves no entry
// behind. Self-move is skipped because End would end the run being kept.
RunHandle& RunHandle::operator=(RunHandle&& other) noexcept {
    if (this != &other) {
        End();
        runs_ = std::exchange(other.runs_, nullptr);
        id_ = other.id_;
        kind_ = other.kind_;
        refusedBy_ = other.refusedBy_;
    }
    return *this;
}

RunHandle::~RunHandle() {
    End();
}

// A refused or ended handle has no model and answers true, so a loop stops at its first check.
bool RunHandle::ShouldStop() const {
    if (runs_ == nullptr)
        return true;
    const Runs::Entry* entry = runs_->Find(id_);
    return entry == nullptr || Runs::AsGoing(*entry).stopping;
}

// Only Stop counts here, not Finish, which lets a finishing loop sleep its whole pause.
bool RunHandle::StopAsked() const {
    if (runs_ == nullptr)
        return true;
    const Runs::Entry* entry = runs_->Find(id_);
    return entry == nullptr || entry->asked == Runs::Asked::Stop;
}

WaitEnd RunHandle::Pause(std::int32_t microseconds) const {
    return WaitMicrosecondsOrUntil(microseconds, [this] { return StopAsked(); });
}

// runs_ is cleared before Runs::End, so a second End, or destruction after End, erases nothing
// more.
void RunHandle::End() {
    if (runs_ != nullptr)
        std::exchange(runs_, nullptr)->End(id_);
}

// ---- Runs ----

RunHandle Runs::Start(RunKind kind) {
    const RunInfo& info = InfoOf(kind);
    // Refuses on the same kind, a shared list or an exclusion. Example: with ProvinceCount going,
    // CityCount also writes kRegionList, so the refusal names ProvinceCount.
    for (const Entry& entry : going_) {
        const RunInfo& going = InfoOf(entry.kind);
        if (entry.kind == kind || SharesAList(info, going) || Excludes(info, going))
            return RunHandle(kind, AsGoing(entry));
    }
    // Ids start at 1 and only grow, so the handle of an ended run never finds a later run's entry.
    const std::uint64_t id = nextId_++;
    going_.push_back({.id = id, .kind = kind});
    return RunHandle(this, id, kind);
}

bool Runs::IsGoing(RunKind kind) const {
    return std::ranges::any_of(going_, [kind](const Entry& entry) { return entry.kind == kind; });
}

// Start refuses a second writer of any list, so at most one going entry matches.
std::optional<GoingRun> Runs::WriterOf(ControlId list) const {
    for (const Entry& entry : going_) {
        const auto writes = InfoOf(entry.kind).writes;
        if (std::ranges::find(writes, list) != writes.end())
            return AsGoing(entry);
    }
    return std::nullopt;
}

std::vector<GoingRun> Runs::Going() const {
    std::vector<GoingRun> going;
    for (const Entry& entry : going_)
        going.push_back(AsGoing(entry));
    return going;
}

// Start refuses a second run of the same kind, so at most one entry is marked. Stop replaces an
// earlier Finish.
bool Runs::Stop(RunKind kind) {
    bool found = false;
    for (Entry& entry : going_) {
        if (entry.kind == kind) {
            entry.asked = Asked::Stop;
            found = true;
        }
    }
    return found;
}

// Goes by the table's window, not the starter's window: KeywordLoad, started from the main window,
// is stopped when the analysis window closes.
void Runs::StopWindow(WindowId window) {
    for (Entry& entry : going_) {
        if (InfoOf(entry.kind).window == window)
            entry.asked = Asked::Stop;
    }
}

void Runs::StopAll() {
    for (Entry& entry : going_)
        entry.asked = Asked::Stop;
}

// Only an entry that was asked nothing moves to Finish, so a stopped loop stays stopped. Runs that
// are not keyword loops are left alone.
void Runs::FinishKeywordLoops() {
    for (Entry& entry : going_) {
        if (InfoOf(entry.kind).keywordLoop && entry.asked == Asked::Nothing)
            entry.asked = Asked::Finish;
    }
}

// Finish and Stop both read as stopping to other commands.
GoingRun Runs::AsGoing(const Entry& entry) {
    return {entry.kind, entry.asked != Asked::Nothing};
}

const Runs::Entry* Runs::Find(std::uint64_t id) const {
    const auto it = std::ranges::find(going_, id, &Entry::id);
    return it != going_.end() ? &*it : nullptr;
}

// An id already erased changes nothing, and the remaining entries keep their start order for Going
// and Start.
void Runs::End(std::uint64_t id) {
    std::erase_if(going_, [id](const Entry& entry) { return entry.id == id; });
}

} // namespace dalmiro
