// The run model: which starts it refuses, which runs a stop reaches, and how runs nest inside
// each other's pauses.
#include "app/runs.h"

#include "app/layout.h"
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "support/fake_clock.h"
#include "util/event_pump.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

namespace mw = main_window;
namespace rw = ranking_window;

using enum RunKind;

// Copies RunName's text into a std::string, so that it can be joined with other text in traces and
// kept in a std::set.
std::string KindName(RunKind kind) {
    return std::string(RunName(kind));
}

// A run model, a fake clock, and an event queue: each time events are let run, the next queued
// event runs (inside whatever pause or step let it run).
class RunsTest : public ::testing::Test {
  protected:
    // Each pump runs at most one queued event and returns at once on an empty queue. That lets a
    // test decide exactly which event a pause or step lets in.
    RunsTest() {
        SetEventPump([this] {
            if (events_.empty())
                return;
            // The event is taken off the queue before it runs. It may queue further events or pump
            // again from inside a nested pause, and those must not see it a second time.
            auto event = std::move(events_.front());
            events_.pop_front();
            event();
        });
    }
    // Clears the pump so that nothing pumps into this fixture's queue after the fixture is gone.
    ~RunsTest() override { SetEventPump({}); }

    void Queue(std::function<void()> event) { events_.push_back(std::move(event)); }

    Runs runs;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Declared after clock, so clock is already built when it is handed over here; members are set
    // up in declaration order.
    ScopedClock scopedClock{clock};

  private:
    std::deque<std::function<void()>> events_;
};

// Works through the whole run table. It checks that each run's starter is a button whose caption
// is the run's name, or a menu that exists. It also checks that no two runs share a name, and that
// every list a run writes is a list view or a combo box of the layout.
TEST(RunTable, EveryRunIsStartedByACommandItsWindowsHave) {
    std::set<std::string> names;
    for (const RunInfo& info : RunTable()) {
        const std::string name = KindName(info.kind);
        SCOPED_TRACE(name);
        // Comparing addresses proves that InfoOf hands back the table's own entry for the kind.
        EXPECT_EQ(&InfoOf(info.kind), &info);
        // The name comes from the command's caption in the layout, and tells runs apart.
        if (const auto* button = std::get_if<ControlId>(&info.starter)) {
            const ControlSpec* spec = FindControl(button->window, button->name);
            ASSERT_NE(spec, nullptr);
            EXPECT_EQ(spec->kind, ControlKind::Button);
            EXPECT_EQ(name, spec->caption);
        } else {
            const MenuId& menu = std::get<MenuId>(info.starter);
            EXPECT_NE(FindMenu(menu.window, menu.caption), nullptr);
        }
        EXPECT_FALSE(name.empty());
        // insert reports false in .second when the name is already in the set, which is exactly a
        // duplicate name.
        EXPECT_TRUE(names.insert(name).second) << "two runs share a name";
        // What it fills are lists of the layout.
        for (const ControlId& list : info.writes) {
            const ControlSpec* spec = FindControl(list.window, list.name);
            ASSERT_NE(spec, nullptr) << list.name;
            EXPECT_TRUE(spec->kind == ControlKind::ListView || spec->kind == ControlKind::ComboBox)
                << list.name;
        }
    }
}

// The handle ends its run when it leaves the inner scope. Because the loop goes through every kind
// in turn, this also shows that an ended run leaves nothing behind that would block the next kind.
TEST_F(RunsTest, EveryRunStartsWhenNothingIsGoingAndAgainAfterItEnded) {
    for (const RunInfo& info : RunTable()) {
        SCOPED_TRACE(KindName(info.kind));
        {
            RunHandle run = runs.Start(info.kind);
            ASSERT_TRUE(run.Started());
            EXPECT_TRUE(runs.IsGoing(info.kind));
            EXPECT_FALSE(run.ShouldStop());
        }
        EXPECT_FALSE(runs.IsGoing(info.kind));
        EXPECT_TRUE(runs.Going().empty());
    }
}

// Each case starts the runs in going, in order, then tries start. refusedBy names the run expected
// to block it, or is empty when the start must succeed.
TEST_F(RunsTest, AStartIsRefusedBySameKindSharedListOrExclusion) {
    struct Case {
        std::initializer_list<RunKind> going;
        RunKind start;
        std::optional<RunKind> refusedBy;
    };
    const Case cases[] = {
        // the same run again
        {{Analysis}, Analysis, Analysis},
        {{BidUpdate}, BidUpdate, BidUpdate},
        {{CampaignLoad}, CampaignLoad, CampaignLoad},
        {{AutoMining}, AutoMining, AutoMining},
        // the ranking list
        {{Analysis}, Rerank, Analysis},
        {{Rerank}, Analysis, Rerank},
        {{KeywordLoad}, Analysis, KeywordLoad},
        {{Analysis}, KeywordLoad, Analysis},
        // the mining list and the work lists
        {{AutoMining}, FastMining, AutoMining},
        {{FastMining}, AutoMining, FastMining},
        {{Metrics}, Removal, Metrics},
        {{Removal}, Metrics, Removal},
        {{Metrics}, AutoMining, Metrics},
        // the region list
        {{ProvinceCount}, CityCount, ProvinceCount},
        {{CityCount}, ProvinceCount, CityCount},
        // the run in the way is found among several
        {{Metrics, BidUpdate, Analysis}, Rerank, Analysis},
        // different lists go side by side
        {{Analysis}, Metrics, std::nullopt},
        {{Metrics}, Analysis, std::nullopt},
        {{AutoMining}, ProvinceCount, std::nullopt},
        {{CampaignLoad}, ItemLoad, std::nullopt},
        {{ItemLoad}, KeywordLoad, std::nullopt},
        // the bid update takes no list
        {{Analysis}, BidUpdate, std::nullopt},
        {{BidUpdate}, Analysis, std::nullopt},
        {{BidUpdate, Metrics}, KeywordLoad, std::nullopt},
        // a batch and its undo exclude each other, and take no list
        {{BatchBid}, BidUndo, BatchBid},
        {{BidUndo}, BatchBid, BidUndo},
        {{BatchBid}, Analysis, std::nullopt},
        // a watch takes no list: between its runs the merchant's run goes
        {{Watch}, Analysis, std::nullopt},
        {{Watch, Analysis}, Rerank, Analysis},
    };
    // The trace names only the first going kind. For the case with several runs going, the
    // expected refusedBy tells which one is in the way.
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + KindName(c.start) + " while " + KindName(*c.going.begin()));
        // A fresh model for each case keeps the cases apart. The going vector holds the handles,
        // so those runs stay alive until the iteration ends.
        Runs model;
        std::vector<RunHandle> going;
        for (RunKind kind : c.going) {
            going.push_back(model.Start(kind));
            ASSERT_TRUE(going.back().Started());
        }
        const RunHandle run = model.Start(c.start);
        if (c.refusedBy) {
            ASSERT_FALSE(run.Started());
            EXPECT_EQ(run.RefusedBy().kind, *c.refusedBy);
            // None of these blocking runs has been told to stop, so the refusal must report a run
            // that is going, not one that is stopping.
            EXPECT_FALSE(run.RefusedBy().stopping);
            EXPECT_EQ(model.Going().size(), c.going.size()) << "a refused start is not going";
        } else {
            EXPECT_TRUE(run.Started());
            EXPECT_TRUE(model.IsGoing(c.start));
        }
    }
}

// Each case gives the run in the way, whether it has been stopped, and the exact line expected.
// The line varies with the run and with whether it is stopping, so the advice differs between
// them.
TEST_F(RunsTest, TheBusyLineNamesTheRunInTheWayAndWhatTheMerchantCanDo) {
    struct Case {
        RunKind going;
        bool stopped;
        const char* line;
    };
    const Case cases[] = {
        {Analysis, false, "「开始查询」正在进行，请等它结束或先停止。"},
        {Metrics, false, "「获取数据」正在进行，请等它结束或先停止。"},
        {AutoMining, false, "「自动淘词」正在进行，请等它结束。"},
        {KeywordLoad, false, "「获取关键词」正在进行，请等它结束。"},
        {Metrics, true, "「获取数据」正在停止，请稍候再试。"},
        {Removal, true, "「去除包含关键词」正在停止，请稍候再试。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Runs model;
        RunHandle going = model.Start(c.going);
        // Stop marks the run as stopping but does not end it, since the handle going still holds
        // it. The second Start is therefore refused with stopping set.
        if (c.stopped)
            model.Stop(c.going);
        const RunHandle refused = model.Start(c.going);
        ASSERT_FALSE(refused.Started());
        EXPECT_EQ(refused.RefusedBy().stopping, c.stopped);
        EXPECT_EQ(BusyLine(refused.RefusedBy()), Gbk(c.line));
    }
}

// Analysis and AutoMining go together. A list that neither of them fills, such as the region list
// or the campaign combo, must have no writer.
TEST_F(RunsTest, WriterOfNamesTheRunThatFillsAList) {
    const RunHandle analysis = runs.Start(Analysis);
    // Kept in an optional so that reset() can end the AutoMining run partway through the test.
    std::optional<RunHandle> mining = runs.Start(AutoMining);
    struct Case {
        ControlId list;
        std::optional<RunKind> writer;
    };
    const Case cases[] = {
        {rw::kRankList, Analysis},        {mw::kMiningList, AutoMining},
        {mw::kFirstWorkList, AutoMining}, {mw::kSecondWorkList, AutoMining},
        {mw::kRegionList, std::nullopt},  {mw::kCampaignCombo, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list.name));
        const auto writer = runs.WriterOf(c.list);
        ASSERT_EQ(writer.has_value(), c.writer.has_value());
        if (writer) {
            EXPECT_EQ(writer->kind, *c.writer);
        }
    }
    // Both windows have a `超级列表框1`: the main window's is a work list, not the ranking list.
    mining.reset();
    EXPECT_FALSE(runs.WriterOf(mw::kFirstWorkList).has_value());
    // Stop leaves the analysis run going while its handle lives. WriterOf still names it, now
    // flagged as stopping.
    runs.Stop(Analysis);
    ASSERT_TRUE(runs.WriterOf(rw::kRankList).has_value());
    EXPECT_TRUE(runs.WriterOf(rw::kRankList)->stopping);
}

// Each case starts its runs, applies one action, then checks which runs were reached. StopCommand
// stands for both stop commands, which act through the same FinishKeywordLoops call.
TEST_F(RunsTest, AStopReachesTheRunsItIsMeantFor) {
    enum class Action {
        StopAnalysis,
        StopMetrics,
        StopCommand, // "停止查询" or "停止获取数据  "
        CloseRankingWindow,
        CloseMainWindow
    };
    struct Case {
        const char* what;
        std::initializer_list<RunKind> going;
        Action action;
        std::set<RunKind> stopped;
    };
    const Case cases[] = {
        {"a stop of one run", {Analysis, Metrics}, Action::StopAnalysis, {Analysis}},
        {"a stop of the other", {Analysis, Metrics}, Action::StopMetrics, {Metrics}},
        {"a stop of a run not going", {Analysis, AutoMining}, Action::StopMetrics, {}},
        {"either stop command ends both keyword loops",
         {Analysis, Metrics},
         Action::StopCommand,
         {Analysis, Metrics}},
        {"the stop commands reach keyword loops only",
         {Analysis, AutoMining, BidUpdate, ProvinceCount, CampaignLoad},
         Action::StopCommand,
         {Analysis}},
        {"closing the ranking window",
         {KeywordLoad, BidUpdate, Metrics, CityCount},
         Action::CloseRankingWindow,
         {KeywordLoad, BidUpdate}},
        {"closing the ranking window during a re-ranking",
         {Rerank, CampaignLoad},
         Action::CloseRankingWindow,
         {Rerank}},
        {"closing the main window",
         {Analysis, Metrics, BidUpdate, ProvinceCount},
         Action::CloseMainWindow,
         {Analysis, Metrics, BidUpdate, ProvinceCount}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runs model;
        // A map keyed by kind, so that each run's handle can be checked by name after the action.
        std::map<RunKind, RunHandle> going;
        for (RunKind kind : c.going) {
            going.emplace(kind, model.Start(kind));
            ASSERT_TRUE(going.at(kind).Started()) << KindName(kind);
        }
        switch (c.action) {
        case Action::StopAnalysis:
            EXPECT_TRUE(model.Stop(Analysis));
            break;
        case Action::StopMetrics:
            // Stop reports whether a run of that kind was going: false in the case where Metrics
            // was never started.
            EXPECT_EQ(model.Stop(Metrics), going.contains(Metrics));
            break;
        case Action::StopCommand:
            // Of the runs listed, only Analysis and Metrics are reached by the stop commands.
            model.FinishKeywordLoops();
            break;
        case Action::CloseRankingWindow:
            // Closing the ranking window reaches KeywordLoad, BidUpdate and Rerank. Metrics,
            // CityCount and CampaignLoad go on.
            model.StopWindow(WindowId::Analysis);
            break;
        case Action::CloseMainWindow:
            model.StopAll();
            break;
        }
        for (const auto& [kind, run] : going) {
            // ShouldStop is true for a run asked either to stop or to finish; StopAsked only for a
            // run asked to stop. So a finishing loop sees ShouldStop but not StopAsked.
            EXPECT_EQ(run.ShouldStop(), c.stopped.contains(kind)) << KindName(kind);
            // A stop command lets the loop finish its keyword: it is not stopped at once.
            EXPECT_EQ(run.StopAsked(), c.stopped.contains(kind) && c.action != Action::StopCommand)
                << KindName(kind);
        }
    }
}

TEST_F(RunsTest, AStopCommandReachesTheLoopsGoingAndLetsThemFinish) {
    // With nothing going, the request has nothing to reach, and nothing is kept for a later start.
    runs.FinishKeywordLoops(); // chosen while nothing goes
    RunHandle analysis = runs.Start(Analysis);
    EXPECT_FALSE(analysis.ShouldStop()) << "a stop before the start does not reach the run";

    // "停止查询" during the analysis run, then "获取数据" started before the analysis run has come
    // to its next step: the fetch goes its whole way, the analysis run still finishes its keyword.
    runs.FinishKeywordLoops();
    // Metrics starts after the stop command, so the command does not reach it. Analysis was going
    // and is told to finish, not to stop.
    RunHandle metrics = runs.Start(Metrics);
    ASSERT_TRUE(metrics.Started());
    EXPECT_FALSE(metrics.ShouldStop());
    EXPECT_TRUE(analysis.ShouldStop());
    EXPECT_FALSE(analysis.StopAsked());

    // Its window closing stops it at once; a stop command after that does not take it back.
    runs.StopWindow(WindowId::Analysis);
    runs.FinishKeywordLoops();
    EXPECT_TRUE(analysis.StopAsked());
    EXPECT_TRUE(metrics.ShouldStop());
    EXPECT_FALSE(metrics.StopAsked());
}

// A finishing run refuses a second start of its kind and reports stopping. Its own state stays a
// finish, without being raised to a stop or cleared.
TEST_F(RunsTest, ARefusedStartLeavesTheFinishingRunAsItWas) {
    RunHandle analysis = runs.Start(Analysis);
    runs.FinishKeywordLoops();
    const RunHandle again = runs.Start(Analysis);
    ASSERT_FALSE(again.Started());
    EXPECT_TRUE(again.RefusedBy().stopping);
    EXPECT_TRUE(analysis.ShouldStop());
    EXPECT_FALSE(analysis.StopAsked());
}

// The lambda ends the run either by leaving early, when the handle is destroyed, or by End
// followed by destruction. In both cases the run ends once and Removal is free again.
TEST_F(RunsTest, AHandleEndsItsRunOnceWhereverItGoes) {
    const auto startAndLeaveEarly = [this](bool early) {
        RunHandle run = runs.Start(Removal);
        if (early)
            return;
        run.End();
    };
    startAndLeaveEarly(true);
    EXPECT_FALSE(runs.IsGoing(Removal));
    startAndLeaveEarly(false);
    EXPECT_FALSE(runs.IsGoing(Removal));

    RunHandle first = runs.Start(Removal);
    {
        // Moving hands the Removal run to moved, and first is left holding nothing.
        RunHandle moved = std::move(first);
        EXPECT_FALSE(first.Started());
        first = runs.Start(Analysis); // a moved-from handle takes a new run; the old one goes on
        EXPECT_TRUE(runs.IsGoing(Removal));
        EXPECT_TRUE(runs.IsGoing(Analysis));
    }
    // The Removal run ended with moved at the end of the block; first's Analysis run goes on.
    EXPECT_FALSE(runs.IsGoing(Removal));
    EXPECT_TRUE(runs.IsGoing(Analysis));
    // Start is evaluated before the assignment, so Analysis is still going and Rerank is refused.
    // The assignment then drops the handle that held Analysis, and so ends it.
    first = runs.Start(Rerank); // refused by the analysis run: assigning it ends that run
    EXPECT_FALSE(first.Started());
    EXPECT_FALSE(runs.IsGoing(Analysis));

    // An ended run should stop and does not pause.
    RunHandle ended = runs.Start(Analysis);
    // After End the handle answers both as stopped and as asked to stop, and Pause returns Woken
    // at once.
    ended.End();
    EXPECT_TRUE(ended.ShouldStop());
    EXPECT_TRUE(ended.StopAsked());
    EXPECT_EQ(ended.Pause(2'500'000), WaitEnd::Woken);
    // The temporary handle is destroyed at the end of the statement, so this run ends straight
    // away.
    EXPECT_TRUE(runs.Start(Analysis).Started());
}

// A stop command lets the pause run its course, so that the keyword after it still goes out no
// sooner than the pause allows; a window closing or the program ending wakes it.
TEST_F(RunsTest, APauseWakesWhenItsRunIsStoppedAndRunsItsCourseWhenItIsToFinish) {
    // In each case one run pauses for 2.5 s while the queued event acts on the model. A stop of
    // that run, of its window or of everything wakes the pause. A stop command, or a stop aimed
    // elsewhere, lets it run its full time.
    struct Case {
        const char* what;
        RunKind kind;
        std::function<void(Runs&)> event;
        WaitEnd end;
    };
    const Case cases[] = {
        {"its own stop", Removal, [](Runs& m) { m.Stop(Removal); }, WaitEnd::Woken},
        {"its window closed", Analysis, [](Runs& m) { m.StopWindow(WindowId::Analysis); },
         WaitEnd::Woken},
        {"the program ending", Metrics, [](Runs& m) { m.StopAll(); }, WaitEnd::Woken},
        {"\"停止查询\" during an analysis pause", Analysis, [](Runs& m) { m.FinishKeywordLoops(); },
         WaitEnd::TimeUp},
        {"\"停止获取数据  \" during a data fetch pause", Metrics,
         [](Runs& m) { m.FinishKeywordLoops(); }, WaitEnd::TimeUp},
        {"the other window closed", Metrics, [](Runs& m) { m.StopWindow(WindowId::Analysis); },
         WaitEnd::TimeUp},
        {"another run stopped", Analysis, [](Runs& m) { m.Stop(Metrics); }, WaitEnd::TimeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A clock of the case's own, so that Records and the elapsed time count only this one
        // pause.
        auto fake = std::make_shared<FakeClock>();
        ScopedClock scoped(fake);
        Runs model;
        RunHandle run = model.Start(c.kind);
        // Captures c and model by reference. The event runs inside the pause, before its time is
        // up.
        Queue([&] { c.event(model); });
        EXPECT_EQ(run.Pause(2'500'000), c.end);
        ASSERT_EQ(fake->Records().size(), 1u);
        EXPECT_TRUE(fake->Records()[0].wakeable);
        // A woken pause takes no time on the fake clock, and one that ran its course takes its
        // whole 2,500,000 µs.
        EXPECT_EQ(fake->ElapsedMicroseconds(), c.end == WaitEnd::Woken ? 0 : 2'500'000);
    }
}

// A run stopped before its pause returns Woken without pumping and without waiting. The queued
// event never runs and the clock stays at zero.
TEST_F(RunsTest, APauseOfAStoppedRunDoesNotBegin) {
    RunHandle run = runs.Start(Metrics);
    runs.Stop(Metrics);
    bool eventRan = false;
    Queue([&] { eventRan = true; });
    EXPECT_EQ(run.Pause(2'400'000), WaitEnd::Woken);
    EXPECT_FALSE(eventRan);
    EXPECT_EQ(clock->ElapsedMicroseconds(), 0);
}

// The data fetch starts inside the analysis run's pause, and its own pause lets in the second
// analysis start. That start is refused by the outer analysis run, which is still going. The inner
// run ends before the outer pause returns, and the waits are recorded in the order they began.
TEST_F(RunsTest, ARunStartedInsideAnotherRunsPauseEndsBeforeTheOuterResumes) {
    RunHandle analysis = runs.Start(Analysis);
    std::vector<std::string> seen;
    Queue([&] {
        // "获取数据" chosen during the analysis run's pause.
        RunHandle metrics = runs.Start(Metrics);
        ASSERT_TRUE(metrics.Started());
        seen.push_back("metrics started");
        // ... and "开始查询" chosen again during the data fetch's own pause.
        Queue([&] {
            const RunHandle again = runs.Start(Analysis);
            EXPECT_FALSE(again.Started());
            seen.push_back("analysis refused by " + KindName(again.RefusedBy().kind));
        });
        EXPECT_EQ(metrics.Pause(2'400'000), WaitEnd::TimeUp);
        seen.push_back("metrics ends");
    });
    EXPECT_EQ(analysis.Pause(2'500'000), WaitEnd::TimeUp);
    seen.push_back("analysis resumes");

    // The refusal names Analysis by its RunName, which is the text seen here.
    EXPECT_EQ(seen, (std::vector<std::string>{"metrics started", "analysis refused by 开始查询",
                                              "metrics ends", "analysis resumes"}));
    EXPECT_FALSE(runs.IsGoing(Metrics));
    EXPECT_TRUE(runs.IsGoing(Analysis));
    EXPECT_FALSE(analysis.ShouldStop());
    EXPECT_EQ(clock->Waits(), (std::vector<std::int32_t>{2'500'000, 2'400'000}));
}

// Stopping the nested count wakes only its 1000 µs pause. The outer Metrics pause still takes its
// full time and its run is not told to stop.
TEST_F(RunsTest, AStopOfTheNestedRunLeavesTheOuterGoing) {
    RunHandle metrics = runs.Start(Metrics);
    Queue([&] {
        RunHandle count = runs.Start(ProvinceCount);
        Queue([&] { runs.Stop(ProvinceCount); });
        EXPECT_EQ(count.Pause(1000), WaitEnd::Woken);
    });
    EXPECT_EQ(metrics.Pause(2'400'000), WaitEnd::TimeUp);
    EXPECT_FALSE(metrics.ShouldStop());
    // The count's handle was destroyed when the event returned, so ProvinceCount is free to start
    // again.
    EXPECT_TRUE(runs.Start(ProvinceCount).Started()) << "the stopped run has ended";
}

// The window closing comes from inside the bid update's pause and wakes both pauses. The bid
// update ends when its event returns, which leaves only the stopping analysis run going.
TEST_F(RunsTest, ClosingTheWindowWhileTwoRunsGoWakesBothPauses) {
    RunHandle analysis = runs.Start(Analysis);
    WaitEnd inner = WaitEnd::TimeUp;
    Queue([&] {
        RunHandle bidUpdate = runs.Start(BidUpdate);
        ASSERT_TRUE(bidUpdate.Started());
        Queue([&] { runs.StopWindow(WindowId::Analysis); });
        inner = bidUpdate.Pause(1'000'000);
    });
    EXPECT_EQ(analysis.Pause(2'500'000), WaitEnd::Woken);
    EXPECT_EQ(inner, WaitEnd::Woken);
    EXPECT_TRUE(analysis.ShouldStop());
    EXPECT_EQ(runs.Going().size(), 1u);
}

// This is the nesting opposite to the previous test: the analysis run sits inside the data fetch's
// pause. StopAll still wakes both and marks both to stop.
TEST_F(RunsTest, ClosingTheMainWindowStopsRunsOfBothWindowsNestedEitherWay) {
    RunHandle metrics = runs.Start(Metrics);
    Queue([&] {
        RunHandle analysis = runs.Start(Analysis);
        Queue([&] { runs.StopAll(); });
        EXPECT_EQ(analysis.Pause(2'500'000), WaitEnd::Woken);
        EXPECT_TRUE(analysis.ShouldStop());
    });
    EXPECT_EQ(metrics.Pause(2'400'000), WaitEnd::Woken);
    EXPECT_TRUE(metrics.ShouldStop());
}

} // namespace
} // namespace dalmiro
