// Re-entry: while each long run goes, the merchant's other commands fire nested inside it, in a
// seeded random order, through the program's binding table: every binding of both windows (menus,
// buttons, header clicks, right and double clicks with rows and columns in and out of the lists),
// closing either window, switching tabs, selecting rows, and "程序重启" through the recording
// process. Each command fires at a point inside the run named by what happened (a request the
// substitute services received, rows the run wrote, a pause it began), and may be nested in the
// one before. After every command and at the end:
//   - nothing was written to a row outside a list (the in-memory Ui fails the test itself);
//   - no row was lost from a list the merchant did not clear (a model keeps the keywords each
//     list must still hold), and no ranking row holds another keyword's id;
//   - a second start of a run, or the sort or clear of a list a run writes, is refused in exactly
//     one short line and changes nothing; no command says more than one line;
//   - a header sort only reorders, a clear empties or is refused;
//   - the index beside the mining list holds its keywords whenever no run writes the list;
//   - when the run is over, no run is left going and the keyword history still records.
//
// The suite runs a few seeds per run. More run locally with
//   DALMIRO_REENTRY_SEEDS=<count> [DALMIRO_REENTRY_FIRST_SEED=<first>] robust_reentry_tests
// and a failure names its seed, which reruns alone with DALMIRO_REENTRY_FIRST_SEED=<seed>
// DALMIRO_REENTRY_SEEDS=1.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "app/runs.h"
#include "robust/reentry_runs.h"
#include "robust/reentry_world.h"
#include "wiring/bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace dalmiro::test {
namespace {

namespace mw = main_window;
namespace rw = ranking_window;
using reentry::Bit;
using reentry::kRuns;
using reentry::RunCase;
using reentry::Trigger;

// ---- seeds ----

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

std::vector<std::uint32_t> Seeds() {
    const int first = EnvNumber("DALMIRO_REENTRY_FIRST_SEED", 1);
    const int count = std::max(EnvNumber("DALMIRO_REENTRY_SEEDS", 4), 1);
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(static_cast<std::uint32_t>(first + i));
    return seeds;
}

// ---- what the merchant may do ----

struct Action {
    enum Kind { Binding, CloseRanking, CloseMain, SwitchTab, SelectRows } kind = Binding;
    std::size_t binding = 0; // into EventBindings(), for Binding
};

bool IsRunStart(const EventBinding& binding, const RunStarter& starter) {
    if (const auto* control = std::get_if<ControlId>(&starter))
        return binding.event == EventKind::Clicked && binding.window == control->window &&
               binding.source == control->name;
    const MenuId& menu = std::get<MenuId>(starter);
    return binding.event == EventKind::MenuSelected && binding.window == menu.window &&
           binding.source == menu.caption;
}

bool Is(const EventBinding& binding, MenuId menu) {
    return binding.event == EventKind::MenuSelected && binding.window == menu.window &&
           binding.source == menu.caption;
}

// The run a binding starts, if it starts one.
std::optional<RunKind> RunStartedBy(const EventBinding& binding) {
    for (const RunInfo& info : RunTable()) {
        if (IsRunStart(binding, info.starter))
            return info.kind;
    }
    return std::nullopt;
}

bool SharesAList(RunKind a, RunKind b) {
    const RunInfo& one = InfoOf(a);
    const RunInfo& other = InfoOf(b);
    return std::ranges::any_of(one.writes, [&other](const ControlId& list) {
        return std::ranges::find(other.writes, list) != other.writes.end();
    });
}

// The list a binding clears, if it is a clear command.
std::optional<ControlId> ListClearedBy(const EventBinding& binding) {
    if (Is(binding, rw::kClearMenu))
        return rw::kRankList;
    if (Is(binding, mw::kClearMiningMenu))
        return mw::kMiningList;
    return std::nullopt;
}

// ---- the rows that must stay ----

struct ModelledList {
    ControlId list;
    int keyColumn;
};

constexpr ModelledList kModelled[] = {
    {rw::kRankList, rw::rank_columns::kKeyword},
    {mw::kMiningList, mw::mining_columns::kKeyword},
    {mw::kRegionList, mw::region_columns::kName},
};

// The lists whose rows an action may legitimately take away: a clear or removal, a mining run
// that begins by emptying the list, the ranking window closed or opened anew, MainWindow closed.
// (The ranking window created anew by any means shows fresh rows; the check knows that itself.)
std::vector<ControlId> ListsReducedBy(const Action& action) {
    switch (action.kind) {
    case Action::CloseRanking:
        return {rw::kRankList};
    case Action::CloseMain:
        return {rw::kRankList, mw::kMiningList, mw::kRegionList};
    case Action::SwitchTab:
    case Action::SelectRows:
        return {};
    case Action::Binding:
        break;
    }
    const EventBinding& binding = EventBindings()[action.binding];
    if (Is(binding, rw::kClearMenu))
        return {rw::kRankList};
    if (binding.event == EventKind::Clicked && binding.source == mw::kGetKeywordsButton.name)
        return {rw::kRankList};
    if (Is(binding, mw::kClearMiningMenu) || Is(binding, mw::kRemoveContainingMenu))
        return {mw::kMiningList};
    if (binding.event == EventKind::Clicked && binding.source == mw::kAutoMineButton.name)
        return {mw::kMiningList};
    return {};
}

using Rows = std::vector<std::vector<Text>>;

std::multiset<Text> Keys(MemoryUi& ui, const ModelledList& modelled) {
    const std::vector<Text> keys = ui.ListColumnTexts(modelled.list, modelled.keyColumn);
    return {keys.begin(), keys.end()};
}

std::multiset<std::vector<Text>> AsSet(const Rows& rows) {
    return {rows.begin(), rows.end()};
}

bool IsBusyLine(const Text& text) {
    for (const RunInfo& info : RunTable()) {
        for (bool stopping : {false, true}) {
            if (text == BusyLine({.kind = info.kind, .stopping = stopping}))
                return true;
        }
    }
    return false;
}

std::size_t Characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void ExpectOneShortLine(const Text& gbk, const std::string& what) {
    const std::string text = GbkToUtf8(gbk);
    EXPECT_FALSE(text.empty()) << what;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << what << ": " << text;
    EXPECT_LE(Characters(text), 80u) << what << ": " << text;
}

// ---- one seed of one run ----

class Driver {
  public:
    Driver(ReentryWorld& world, const RunCase& run, std::uint32_t seed)
        : world_(world), ui_(world.ui), run_(run), random_(seed) {
        for (std::size_t i = 0; i < EventBindings().size(); ++i) {
            const EventKind event = EventBindings()[i].event;
            if (event != EventKind::Created && event != EventKind::Closed)
                actions_.push_back({Action::Binding, i});
        }
        for (auto kind : {Action::CloseRanking, Action::SwitchTab, Action::SelectRows})
            actions_.push_back({kind});
        for (const Action& action : actions_) {
            if (Contested(action))
                contested_.push_back(action);
        }
        world_.process.SetRestartAnswer(Pick(2) == 0);
    }

    // Starts the run up to five times (the merchant starts it again once it ended), until the
    // seed's commands are spent or MainWindow is closed, with the commands fired inside.
    void Go() {
        for (const std::vector<Text>& row : ui_.ListRows(rw::kRankList))
            idOf_[row[rw::rank_columns::kKeyword]] = row[rw::rank_columns::kKeywordId];
        firstMessage_ = ui_.Messages().size();
        for (int round = 0; round < 5 && stepsLeft_ > 0 && ui_.IsWindowOpen(WindowId::Main);
             ++round) {
            if (round > 0) {
                world_.Refill();
                log_ += "\n  (the run started again)";
            }
            for (std::size_t i = 0; i < std::size(kModelled); ++i)
                floors_[i] = Keys(ui_, kModelled[i]);
            if (run_.empties)
                floors_[IndexOf(*run_.empties)].clear();
            rankingCreations_ = ui_.CreationCount(WindowId::Analysis);

            armed_ = true;
            Arm();
            run_.start(world_);
            armed_ = false;
            ui_.ProcessPendingEvents(); // lets the trigger still waiting go, firing nothing
            EXPECT_TRUE(world_.state.runs.Going().empty()) << "a run outlived its command" << log_;
            CheckRows("at the end of the run" + log_);
        }
        SCOPED_TRACE("after the runs, which had these commands nested (indented: inside the one "
                     "before):" +
                     log_);

        EXPECT_GT(fired_, 0) << "no command fired inside the run: the triggers never held";
        EXPECT_TRUE(world_.state.history.Enabled()) << "the keyword history met a fault";
        EXPECT_EQ(world_.process.Quits(), mainClosed_ ? 1 : 0);
        // What the runs said themselves, outside any command fired in them.
        const std::vector<ShownMessage> shown = ui_.Messages();
        for (std::size_t i = firstMessage_; i < shown.size(); ++i) {
            if (!helpMessages_.contains(i))
                ExpectOneShortLine(shown[i].text, "message " + std::to_string(i));
        }
    }

    // What the seed exercised, for the summary line.
    struct Tally {
        int commands = 0;
        int nested = 0; // fired inside another command fired in the run
        int refused = 0;
    };
    const Tally& Counted() const { return tally_; }

  private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // Gives the Ui the point inside the run where the next command fires.
    void Arm() {
        if (!armed_ || pending_ > 0 || stepsLeft_ <= 0)
            return;
        ++pending_;
        // The first command fires at the first chance; later ones may let a few go by.
        const int times = fired_ == 0 ? 1 : 1 + Pick(2);
        // Requests are where most goes on: half the points, where the run has them.
        Trigger trigger = Trigger::Request;
        do {
            const int draw = Pick(4);
            trigger = draw < 2    ? Trigger::Request
                      : draw == 2 ? Trigger::RowsWritten
                                  : Trigger::Pause;
        } while ((run_.triggers & Bit(trigger)) == 0);
        std::function<bool()> condition;
        switch (trigger) {
        case Trigger::Request:
            world_.server.ForgetRequests();
            condition = [this, times] {
                return world_.server.RecentRequests().size() >= static_cast<std::size_t>(times);
            };
            break;
        case Trigger::RowsWritten:
            condition = [this, before = Written()] { return Written() != before; };
            break;
        case Trigger::Pause:
            condition = [this, before = world_.clock->Records().size(), times] {
                return world_.clock->Records().size() >= before + static_cast<std::size_t>(times);
            };
            break;
        }
        ui_.RunWhen([this, condition = std::move(condition)] { return !armed_ || condition(); },
                    [this] {
                        --pending_;
                        if (armed_)
                            Burst();
                    });
    }

    // How often the lists (and combo boxes) the run writes were written.
    int Written() {
        int written = 0;
        for (const ControlId& list : InfoOf(run_.kind).writes)
            written += ui_.WritesTo(list);
        return written;
    }

    // The commands that contend with this run: the starts it refuses, the stops, the clear,
    // import and sort of a list it writes, closing its window, and the restart.
    bool Contested(const Action& action) const {
        const RunInfo& info = InfoOf(run_.kind);
        const auto writes = [&info](ControlId list) {
            return std::ranges::find(info.writes, list) != info.writes.end();
        };
        if (action.kind != Action::Binding)
            return action.kind == Action::CloseRanking && info.window == WindowId::Analysis;
        const EventBinding& binding = EventBindings()[action.binding];
        if (const std::optional<RunKind> starts = RunStartedBy(binding))
            return *starts == run_.kind || SharesAList(*starts, run_.kind);
        if (const std::optional<ControlId> cleared = ListClearedBy(binding))
            return writes(*cleared);
        if (binding.event == EventKind::HeaderClicked)
            return writes({binding.window, binding.source});
        return Is(binding, rw::kStopQueryMenu) || Is(binding, mw::kStopFetchMenu) ||
               Is(binding, mw::kRestartMenu) ||
               (Is(binding, rw::kImportKeywordsMenu) && writes(rw::kRankList)) ||
               (binding.event == EventKind::Clicked &&
                binding.source == mw::kImportKeywordsButton.name && writes(mw::kMiningList));
    }

    Action NextAction() {
        // Closing MainWindow ends the program: seldom, and nothing fires after it.
        if (Pick(40) == 0)
            return {Action::CloseMain};
        // Two commands in three are drawn from those that contend with the run.
        const std::vector<Action>& pool = Pick(3) < 2 ? contested_ : actions_;
        return pool[static_cast<std::size_t>(Pick(static_cast<int>(pool.size())))];
    }

    std::string Describe(const Action& action) const {
        switch (action.kind) {
        case Action::Binding:
            return std::string(EventBindings()[action.binding].handlerName);
        case Action::CloseRanking:
            return "close AnalysisWindow";
        case Action::CloseMain:
            return "close MainWindow";
        case Action::SwitchTab:
            return "switch tab";
        case Action::SelectRows:
            return "select rows";
        }
        return {};
    }

    // One to three commands, one after the other, at the point reached.
    void Burst() {
        for (int count = 1 + Pick(3); count > 0 && stepsLeft_ > 0 && armed_; --count)
            Step();
        Arm();
    }

    void Step() {
        --stepsLeft_;
        const Action action = NextAction();
        const std::string what = "command " + std::to_string(++fired_) + " (" + Describe(action) +
                                 ") while " + run_.name + " goes";
        log_ += "\n  " + std::string(frames_.size() * 2, ' ') + Describe(action);
        ++tally_.commands;
        tally_.nested += frames_.empty() ? 0 : 1;
        SCOPED_TRACE(what);
        // Half the time the next command is due inside this one.
        if (Pick(2) == 0)
            Arm();
        const std::vector<ControlId> reduced = ListsReducedBy(action);
        for (const ControlId& list : reduced)
            ++suspended_[IndexOf(list)];
        Fire(action, what);
        for (const ControlId& list : reduced) {
            const std::size_t i = IndexOf(list);
            if (--suspended_[i] == 0)
                floors_[i] = Keys(ui_, kModelled[i]);
        }
        CheckRows(what);
    }

    static std::size_t IndexOf(ControlId list) {
        const auto* found = std::ranges::find_if(
            kModelled, [&list](const ModelledList& modelled) { return modelled.list == list; });
        return static_cast<std::size_t>(found - std::begin(kModelled));
    }

    void Fire(const Action& action, const std::string& what) {
        switch (action.kind) {
        case Action::CloseRanking:
            ui_.CloseWindow(WindowId::Analysis);
            return;
        case Action::CloseMain:
            mainClosed_ = mainClosed_ || ui_.IsWindowOpen(WindowId::Main);
            ui_.CloseWindow(WindowId::Main);
            return;
        case Action::SwitchTab:
            ui_.SelectTab(mw::kTabs, Pick(mw::kTabCount));
            return;
        case Action::SelectRows: {
            const ControlId list = kModelled[Pick(static_cast<int>(std::size(kModelled)))].list;
            const int count = ui_.ListRowCount(list);
            std::vector<int> rows;
            for (int row = 0; row < count; ++row) {
                if (Pick(3) == 0)
                    rows.push_back(row);
            }
            ui_.SelectListRows(list, rows);
            return;
        }
        case Action::Binding:
            FireBinding(EventBindings()[action.binding], what);
            return;
        }
    }

    void FireBinding(const EventBinding& binding, const std::string& what) {
        // Rows and columns inside the list and just outside it.
        const ControlId list{binding.window, binding.source};
        EventArgs args;
        if (binding.event == EventKind::HeaderClicked ||
            binding.event == EventKind::DoubleClicked ||
            binding.event == EventKind::ItemRightClicked) {
            args.row = Pick(ui_.ListRowCount(list) + 2) - 1;
            args.column = Pick(ui_.ListColumnCount(list) + 2) - 1;
        }
        const bool sort = binding.event == EventKind::HeaderClicked;
        const std::optional<ControlId> cleared = ListClearedBy(binding);
        const std::optional<ControlId> watched = sort ? std::optional(list) : cleared;
        const Rows before = watched ? ui_.ListRows(*watched) : Rows();
        const bool writerGoing = watched && world_.state.runs.WriterOf(*watched).has_value();
        const std::optional<RunKind> starts = RunStartedBy(binding);
        bool startInTheWay = false;
        if (starts) {
            for (const GoingRun& going : world_.state.runs.Going())
                startInTheWay |= going.kind == *starts || SharesAList(going.kind, *starts);
        }

        frames_.push_back({ui_.Messages().size(), ui_.BalloonTips().size()});
        const bool fired = ui_.Fire(binding.window, binding.source, binding.event, args);
        const Frame frame = frames_.back();
        frames_.pop_back();
        const std::vector<ShownMessage> shown = ui_.Messages();
        const std::size_t total = shown.size() - frame.messages;
        const std::size_t tips = ui_.BalloonTips().size() - frame.tips;
        if (!frames_.empty()) {
            frames_.back().nestedMessages += total;
            frames_.back().nestedTips += tips;
        }
        if (!fired)
            return; // its window is closed: nothing happened
        const bool help = Is(binding, rw::kHelpMenu);
        if (help) {
            for (std::size_t i = frame.messages; i < shown.size(); ++i)
                helpMessages_.insert(i);
        }
        // What this command said itself, not the commands nested in it.
        const std::size_t ownCount = total - frame.nestedMessages;
        if (ownCount == 1 && frame.nestedMessages == 0 && IsBusyLine(shown.back().text))
            ++tally_.refused;
        EXPECT_LE(ownCount, 1u) << what << " said more than one thing";
        if (startInTheWay) {
            EXPECT_EQ(ownCount, 1u) << what << ": a start refused without its one line";
        }
        if (sort && writerGoing) {
            EXPECT_EQ(ownCount, 1u) << what << ": a sort refused without its one line";
        }
        if (watched && !frame.nestedMessages) {
            const Rows after = ui_.ListRows(*watched);
            const bool refused = ownCount == 1 && IsBusyLine(shown.back().text);
            if (refused) {
                EXPECT_EQ(after, before) << what << ": refused, but the list changed";
            } else if (sort) {
                EXPECT_EQ(AsSet(after), AsSet(before)) << what << ": a sort changed the rows";
            } else if (ui_.IsWindowOpen(watched->window)) {
                EXPECT_TRUE(after.empty()) << what << ": a clear neither emptied nor refused";
            }
        }
        // Its own lines (those of nested commands are checked with them).
        if (!help && frame.nestedMessages == 0) {
            for (std::size_t i = frame.messages; i < shown.size(); ++i)
                ExpectOneShortLine(shown[i].text, what);
        }
        const std::vector<BalloonTip> shownTips = ui_.BalloonTips();
        if (frame.nestedTips == 0) {
            for (std::size_t i = shownTips.size() - tips; i < shownTips.size(); ++i)
                ExpectOneShortLine(shownTips[i].text, what + ", its tip");
        }
    }

    // No keyword left a list unless a command that may take rows away was going; no ranking row
    // holds another keyword's id.
    void CheckRows(const std::string& where) {
        // The ranking window created anew shows the rows of the current choice.
        const int creations = ui_.CreationCount(WindowId::Analysis);
        if (creations != rankingCreations_) {
            rankingCreations_ = creations;
            floors_[IndexOf(rw::kRankList)].clear();
        }
        for (std::size_t i = 0; i < std::size(kModelled); ++i) {
            const ModelledList& modelled = kModelled[i];
            if (suspended_[i] > 0)
                continue;
            std::multiset<Text>& floor = floors_[i];
            const std::multiset<Text> now = Keys(ui_, modelled);
            std::vector<Text> lost;
            std::ranges::set_difference(floor, now, std::back_inserter(lost));
            EXPECT_TRUE(lost.empty())
                << where << ": " << lost.size() << " rows of " << modelled.list.name
                << " lost, the first " << GbkToUtf8(lost.empty() ? Text() : lost.front());
            floor = now;
        }
        // (A mining run takes its words into the index before their rows show: rows wait a
        // moment to be appended together. Nothing else writes the list meanwhile.)
        if (suspended_[IndexOf(mw::kMiningList)] == 0 && ui_.IsWindowOpen(WindowId::Main) &&
            !world_.state.runs.WriterOf(mw::kMiningList)) {
            EXPECT_TRUE(MiningIndexInStep())
                << where << ": the index beside the mining list no longer holds its keywords";
        }
        for (const std::vector<Text>& row : ui_.ListRows(rw::kRankList)) {
            const auto known = idOf_.find(row[rw::rank_columns::kKeyword]);
            if (known != idOf_.end() && !row[rw::rank_columns::kKeywordId].empty()) {
                EXPECT_EQ(row[rw::rank_columns::kKeywordId], known->second)
                    << where << ": the row of " << GbkToUtf8(known->first)
                    << " holds another keyword's id";
            }
        }
    }

    // Whether the index beside the mining list (which keeps mining from listing a word twice)
    // holds exactly the list's keywords, each as often.
    bool MiningIndexInStep() {
        KeywordIndex rest = world_.state.mining.listed;
        for (const Text& keyword :
             ui_.ListColumnTexts(mw::kMiningList, mw::mining_columns::kKeyword)) {
            if (!rest.Contains(keyword))
                return false;
            rest.Remove(keyword);
        }
        return rest.Size() == 0;
    }

    struct Frame {
        std::size_t messages = 0;
        std::size_t tips = 0;
        std::size_t nestedMessages = 0;
        std::size_t nestedTips = 0;
    };

    ReentryWorld& world_;
    MemoryUi& ui_;
    const RunCase& run_;
    std::mt19937 random_;
    std::vector<Action> actions_;
    std::vector<Action> contested_;
    // By the place of the list in kModelled.
    std::multiset<Text> floors_[std::size(kModelled)];
    int suspended_[std::size(kModelled)] = {};
    std::map<Text, Text> idOf_;
    std::vector<Frame> frames_;
    std::set<std::size_t> helpMessages_;
    std::size_t firstMessage_ = 0;
    std::string log_;
    int rankingCreations_ = 0;
    Tally tally_;
    bool armed_ = false;
    int pending_ = 0;
    int stepsLeft_ = 20;
    int fired_ = 0;
    bool mainClosed_ = false;
};

class ReentryTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ReentryTest, CommandsNestedInTheRunKeepEveryRowAndSayEachRefusalOnce) {
    const std::vector<std::uint32_t> seeds = Seeds();
    Driver::Tally total;
    for (const std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ReentryWorld world;
        ASSERT_TRUE(world.Prepare(GetParam().paste));
        Driver driver(world, GetParam(), seed);
        driver.Go();
        if (::testing::Test::HasFailure())
            return; // the first failing seed is the one to look at
        total.commands += driver.Counted().commands;
        total.nested += driver.Counted().nested;
        total.refused += driver.Counted().refused;
    }
    std::cout << "[ reentry  ] " << GetParam().name << ": " << seeds.size() << " seeds from "
              << seeds.front() << ", " << total.commands << " commands fired inside the run ("
              << total.nested << " inside another), " << total.refused << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(Runs, ReentryTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace dalmiro::test
