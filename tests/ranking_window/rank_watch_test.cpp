// "定时查询" and "停止定时" through the in-memory windows and the binding table against the
// substitute back office, with the fake clock: when the watch's runs go, what they alert, what the
// status line says, and how the watch ends.
#include "ranking_window/analysis_fixture.h"

#include "app/notice_texts.h"
#include "app/runs.h"
#include "history/history_store.h"
#include "ranking_window/rank_watch.h"
#include "ranking_window/watch_texts.h"
#include "support/list_commands_fixture.h"

#include <functional>

namespace dalmiro::test {
namespace {

using ranking_window::kStopWatchMenu;
using ranking_window::kWatchAlerts;
using ranking_window::kWatchMenu;
using ranking_window::kWatchStatus;

// Virtual microseconds between two look-ups of one run: in the timing test, look-up i of the first
// run goes out at i * kPause, so the seven look-ups of a run span 6 * kPause, which is 15,000,000
// µs.
constexpr std::int64_t kPause = 2'500'000;
// One minute on the fake clock, in microseconds: 60 × 1,000,000.
constexpr std::int64_t kMinute = 60'000'000;
// One row per keyword, and each run sends one look-up per row, so a run has ended once kKeywords
// look-ups have gone out. Two full runs make 14 look-ups.
constexpr int kKeywords = 7;

// Where a keyword's look-up places the item: at a position among ten ads, outside them, or
// with no ads listed at all (no answer).
struct At {
    // `place` counts only for Place. Outside and NoAnswer leave it at 0 and Put never reads it.
    enum class Kind { Place, Outside, NoAnswer } kind;
    int place = 0;
};
// Positions are 1-based. Put writes the item at index place - 1 of ten ads, so only 1 to 10 fit.
At Place(int place) {
    return {At::Kind::Place, place};
}
const At kOutside{At::Kind::Outside};
const At kNoAnswer{At::Kind::NoAnswer};

class RankWatchTest : public AnalysisTest {
  public:
    // Binding the history to a file in the temporary folder lets a separate HistoryStore read back
    // what the runs recorded.
    RankWatchTest() {
        state.history.UseFile(file, OpenHistoryStore);
        // The status times ("下次查询 14:30") and the alert times are read against this time of day.
        clock->SetTimeOfDay(14, 0, 0);
        // Every request is stamped with the fake clock's elapsed microseconds, and LookupTimes
        // checks the gaps between runs by these stamps.
        server.StampRequests([c = clock] { return c->ElapsedMicroseconds(); });
        // Row r starts at place r + 1, so rows 0 to 6 sit at places 1 to 7 until a test moves
        // them.
        for (int row = 0; row < kKeywords; ++row)
            Put(row, Place(row + 1));
    }

    // The answer always lists ten other ads. Place swaps the item into one of them, Outside leaves
    // the ten as they are, and NoAnswer empties the list.
    void Put(int row, At at) {
        std::vector<std::string> ads = OtherAds(10);
        if (at.kind == At::Kind::Place)
            ads[static_cast<std::size_t>(at.place - 1)] = ItemId();
        if (at.kind == At::Kind::NoAnswer)
            ads.clear();
        Answer(row, ads, ExampleWeek());
    }
    // Row i gets places[i]. Rows past the end of `places` keep their last answer.
    void PutAll(const std::vector<At>& places) {
        for (std::size_t row = 0; row < places.size(); ++row)
            Put(static_cast<int>(row), places[row]);
    }

    // The status is stored as GBK and is converted so it can be compared with the UTF-8 literals
    // here.
    std::string Status() { return GbkToUtf8(ui.GetText(kWatchStatus)); }
    // The spaces around the number make the count exact: "已查询 1 次" does not match "已查询 11 次". The
    // stopped text "共查询 N 次" never matches either.
    bool RunsMade(int runs) {
        return Status().find("已查询 " + std::to_string(runs) + " 次") != std::string::npos;
    }
    // Runs `action` once the watch's run `runs` has ended and it waits for the next.
    void AfterRun(int runs, std::function<void()> action) {
        // The condition is handed to ui.RunWhen, which decides when it is checked.
        ui.RunWhen([this, runs] { return RunsMade(runs); }, std::move(action));
    }
    // Starts a watch with these settings; returns once it has ended.
    void Watch(WatchSettings settings = {}) {
        // The dialog's answer has to be scripted before the menu is chosen, because the menu opens
        // the settings dialog at once.
        ui.ScriptWatchAnswer(settings);
        ui.SelectMenu(kWatchMenu);
    }
    // Stopping right after run `runs` ends the watch with exactly that many runs counted.
    void StopAfterRun(int runs) {
        AfterRun(runs, [this] { ui.SelectMenu(kStopWatchMenu); });
    }
    std::vector<std::string> Utf8(const std::vector<Text>& lines) {
        std::vector<std::string> out;
        for (const Text& line : lines)
            out.push_back(GbkToUtf8(line));
        return out;
    }
    // Only the line column of the alert list, in list order.
    std::vector<std::string> AlertRows() {
        return Utf8(ui.ListColumnTexts(kWatchAlerts, ranking_window::alert_columns::kLine));
    }
    // An alert line reads "keyword：from → to", for example "<word 0>：第 3 名 → 第 6 名".
    std::string Line(int row, const std::string& from, const std::string& to) {
        return Word(row) + "：" + from + " → " + to;
    }
    // The look-ups sent so far, and when each went out on the fake clock.
    std::vector<std::int64_t> LookupTimes() {
        std::vector<std::int64_t> times;
        for (const sim::ReceivedRequest& request : server.RecentRequests())
            if (request.target.rfind(kLookupPath, 0) == 0)
                times.push_back(request.stamp);
        return times;
    }

    // `folder` is declared before `file`, which is built from folder.Path. Reversing the two would
    // build the path from an unconstructed folder.
    TempFolder folder;
    std::string file = folder.Path("history.sqlite3");
};

TEST_F(RankWatchTest, RunsAtOnceThenOneIntervalAfterEachRunStartedSayingWhenTheNextGoes) {
    std::vector<std::string> statuses;
    // The first run ends eight minutes after it started: the next starts 22 minutes later.
    ui.RunWhen([this] { return LookupTimes().size() == kKeywords; },
               [this] { clock->SetTimeOfDay(14, 8, 0); });
    // Captured while the watch waits after run 1, before run 2 starts.
    AfterRun(1, [&] { statuses.push_back(Status()); });
    AfterRun(2, [&] {
        statuses.push_back(Status());
        ui.SelectMenu(kStopWatchMenu);
    });

    // An empty rule alerts nothing, so only timing and status are checked here. Run 1 started at
    // 14:00, and at its seventh look-up the clock is set to 14:08. The next run is due at 14:30,
    // so the watch waits 22 minutes: the second run's look-ups go out at 6 * kPause + 22 * kMinute
    // + i * kPause.
    Watch({.intervalMinutes = 30, .rule = {}});

    const std::vector<std::int64_t> times = LookupTimes();
    ASSERT_EQ(times.size(), 2u * kKeywords);
    for (int i = 0; i < kKeywords; ++i) {
        EXPECT_EQ(times[i], i * kPause) << i;
        EXPECT_EQ(times[kKeywords + i], 6 * kPause + 22 * kMinute + i * kPause) << i;
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"定时查询：已查询 1 次，下次查询 14:30",
                                                  "定时查询：已查询 2 次，下次查询 14:38"}));
    EXPECT_EQ(Status(), "定时查询已停止：共查询 2 次。");
    // One settings dialog was asked, owned by the analysis window, and it opened on the default
    // settings because none had been confirmed yet.
    ASSERT_EQ(ui.WatchQuestions().size(), 1u);
    EXPECT_EQ(ui.WatchQuestions()[0].owner, WindowId::Analysis);
    EXPECT_EQ(ui.WatchQuestions()[0].initial, WatchSettings{});
    EXPECT_TRUE(ui.Messages().empty()) << "a watch opens no message box";
    EXPECT_FALSE(state.runs.IsGoing(RunKind::Watch));

    // The dialog opens on the settings confirmed last; cancelled, it sends nothing.
    server.ForgetRequests();
    // nullopt answers the dialog as cancelled.
    ui.ScriptWatchAnswer(std::nullopt);
    ui.SelectMenu(kWatchMenu);
    // It opens on 30, the interval confirmed for the first watch.
    EXPECT_EQ(ui.WatchQuestions().back().initial.intervalMinutes, 30);
    EXPECT_TRUE(LookupTimes().empty());
}

TEST_F(RankWatchTest, EachRuleAlertsTheKeywordsThatMeetItAgainstThePreviousRun) {
    // Row by row: falls 3 places, falls 2 to place 5, leaves the ads, falls 1 past place 9, falls
    // 2 past place 5, rises, gives no answer.
    const std::vector<At> before{Place(3), Place(3), Place(2), Place(9),
                                 Place(5), Place(5), Place(4)};
    const std::vector<At> after{Place(6), Place(5), kOutside, Place(10),
                                Place(7), Place(2), kNoAnswer};
    const auto fell = [this](int row, int from, int to) {
        return Line(row, "第 " + std::to_string(from) + " 名", "第 " + std::to_string(to) + " 名");
    };
    const std::string left = Line(2, "第 2 名", "不在广告位");
    const struct {
        const char* name;
        // The three values are a fall of at least that many places (0 turns it off), leaving the
        // ads, and passing below that place. A row is told only when it crosses the place: under
        // "worse than 5", row 4 (5 → 7) is told, row 1 (3 → 5) is not, and row 3 (9 → 10) is not,
        // because it was already past 5. Row 6, with no answer, is never told.
        WatchRule rule;
        std::vector<std::string> lines;
    } cases[] = {
        {"every rule", {3, true, 9}, {fell(0, 3, 6), left, fell(3, 9, 10)}},
        {"falls by 3", {3, false, std::nullopt}, {fell(0, 3, 6)}},
        {"falls by 2", {2, false, std::nullopt}, {fell(0, 3, 6), fell(1, 3, 5), fell(4, 5, 7)}},
        {"leaves the ads", {0, true, std::nullopt}, {left}},
        {"worse than 9", {0, false, 9}, {left, fell(3, 9, 10)}},
        {"worse than 5", {0, false, 5}, {fell(0, 3, 6), left, fell(4, 5, 7)}},
        {"no rule", {0, false, std::nullopt}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The places are reset to `before` in every case, because the previous case left them at
        // `after`.
        PutAll(before);
        std::size_t toldBefore = 0;
        AfterRun(1, [&] {
            // Tray notices up to the end of run 1 are set aside, so only what run 2 tells against
            // run 1 is counted.
            toldBefore = ui.TrayNotices().size();
            PutAll(after);
        });
        // Two runs are enough for one comparison: run 2 against run 1.
        StopAfterRun(2);

        Watch({.intervalMinutes = 10, .rule = c.rule});

        const std::vector<TrayNotice> told = ui.TrayNotices();
        if (c.lines.empty()) {
            EXPECT_EQ(told.size(), toldBefore);
            continue;
        }
        // All lines of one run come in a single notice, in row order.
        ASSERT_EQ(told.size(), toldBefore + 1);
        EXPECT_EQ(GbkToUtf8(told.back().title), "定时查询：关键词排名下降");
        EXPECT_EQ(Utf8(told.back().lines), c.lines);
        // The window's list has the same lines at its top, with the time they were told.
        std::vector<std::string> top = AlertRows();
        // Alerts from earlier cases stay in the list below the new ones, so only its top rows are
        // compared.
        top.resize(c.lines.size());
        EXPECT_EQ(top, c.lines);
        EXPECT_EQ(ui.ListCellText(kWatchAlerts, 0, ranking_window::alert_columns::kTime),
                  "05-20 14:00");
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RankWatchTest, TheFirstRunComparesWithWhatTheHistoryLastRecorded) {
    // This records places 1 to 7 with the source "开始查询", and the watch's first run compares
    // against these.
    RunAnalysis(); // 开始查询: places 1 ... 7
    Put(0, Place(5));
    Put(1, kOutside);
    // Row 2 rises from 3 to 1, which the default rule does not tell, so only rows 0 and 1 appear
    // in the notice.
    Put(2, Place(1));
    StopAfterRun(1);

    Watch();

    const std::vector<TrayNotice> told = ui.TrayNotices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(Utf8(told[0].lines), (std::vector<std::string>{Line(0, "第 1 名", "第 5 名"),
                                                             Line(1, "第 2 名", "不在广告位")}));
    // The watch's rows are recorded as its own, after the merchant's.
    HistoryStore reader(file);
    const auto rows = reader.RowsOf(HistoryList::Ranking, Gbk(Word(0)));
    // The older row comes first: the merchant's analysis, then the watch's run.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(GbkToUtf8(rows[0].source), "开始查询");
    EXPECT_EQ(GbkToUtf8(rows[1].source), "定时查询");
    // Index 1 of the watch's figures holds row 0's new place, 5.
    EXPECT_EQ(rows[1].figures.at(1), "5");
}

TEST_F(RankWatchTest, WithoutATrayOnlyTheWindowTellsAndScheduledRunsPlayNoSound) {
    ui.SetTrayAvailable(false);
    Answer(0, OtherAds(), RatioWeek(11, 1)); // "神祠", which sounds when the merchant runs it
    // Row 1 moves from 2 to 9 between the runs, so run 2 has exactly one line to tell.
    AfterRun(1, [this] { Put(1, Place(9)); });
    StopAfterRun(2);

    Watch();

    EXPECT_TRUE(ui.TrayNotices().empty());
    EXPECT_EQ(AlertRows(), (std::vector<std::string>{Line(1, "第 2 名", "第 9 名")}));
    EXPECT_EQ(GbkToUtf8(Cell(0, rank_columns::kGrade)), "神祠");
    // Zero sounds, although row 0's grade would sound in the merchant's own run.
    EXPECT_EQ(ui.AlertCount(), 0);
}

TEST_F(RankWatchTest, StoppingEndsTheWatchDuringARunAfterTheKeywordInHandOrAtOnceBetweenRuns) {
    const struct {
        const char* name;
        std::function<bool(RankWatchTest&)> when;
        std::function<void(RankWatchTest&)> act;
        std::size_t lookups;
        std::string status;  // empty: the window is gone
        // For a stop between runs, 6 * kPause covers only the gaps between the first run's seven
        // look-ups; none of the wait is spent. For a stop during a run, the clock ends at the
        // third look-up of run 2, with no pause after it.
        std::int64_t paused; // the virtual time the watch took: nothing waited after the stop
    } cases[] = {
        {"停止定时 during the third keyword of the second run",
         [](RankWatchTest& t) { return t.LookupTimes().size() == kKeywords + 3; },
         [](RankWatchTest& t) { t.ui.SelectMenu(kStopWatchMenu); }, kKeywords + 3,
         "定时查询已停止：共查询 2 次。", 8 * kPause + 30 * kMinute},
        {"停止定时 between runs", [](RankWatchTest& t) { return t.RunsMade(1); },
         [](RankWatchTest& t) { t.ui.SelectMenu(kStopWatchMenu); }, kKeywords,
         "定时查询已停止：共查询 1 次。", 6 * kPause},
        {"the window closed during a run",
         [](RankWatchTest& t) { return t.LookupTimes().size() == kKeywords + 3; },
         [](RankWatchTest& t) { t.ui.CloseWindow(WindowId::Analysis); }, kKeywords + 3, "",
         8 * kPause + 30 * kMinute},
        {"the window closed between runs", [](RankWatchTest& t) { return t.RunsMade(1); },
         [](RankWatchTest& t) { t.ui.CloseWindow(WindowId::Analysis); }, kKeywords, "", 6 * kPause},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A closing case before this one has removed the window, and this reopens it with its
        // keywords.
        if (!ui.IsWindowOpen(WindowId::Analysis))
            Click(kGetKeywordsButton);
        server.ForgetRequests();
        // A fresh clock for each case, so `paused` counts only this case's time.
        const auto caseClock = std::make_shared<FakeClock>();
        const ScopedClock scoped(caseClock);
        ui.RunWhen([this, &c] { return c.when(*this); }, [this, &c] { c.act(*this); });

        Watch();

        EXPECT_EQ(LookupTimes().size(), c.lookups);
        EXPECT_FALSE(state.runs.IsGoing(RunKind::Watch));
        EXPECT_FALSE(state.runs.IsGoing(RunKind::Analysis));
        // When the window has closed there is no status line to read.
        if (!c.status.empty()) {
            EXPECT_EQ(Status(), c.status);
        }
        EXPECT_EQ(caseClock->ElapsedMicroseconds(), c.paused);
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RankWatchTest, AnExpiredSessionStopsTheWatchSayingTheSignInLineOnceAndItStartsAgainLater) {
    // The first look-up of run 2 is refused, and the watch stops on it without trying the other
    // keywords.
    AfterRun(1, [this] { server.SignOutEveryone(); });

    Watch();

    EXPECT_EQ(LookupTimes().size(), kKeywords + 1u) << "one refused look-up, then nothing";
    const std::string signIn(notice_texts::kSignIn);
    EXPECT_EQ(Status(), "定时查询已停止：" + signIn);
    ASSERT_EQ(ui.TrayNotices().size(), 1u);
    EXPECT_EQ(GbkToUtf8(ui.TrayNotices()[0].title), "定时查询已停止");
    // The notice carries the same sign-in line as the status, and no message box opens.
    EXPECT_EQ(Utf8(ui.TrayNotices()[0].lines), std::vector<std::string>{signIn});
    EXPECT_TRUE(ui.Messages().empty());

    // Signed in again, the merchant starts it anew.
    SignIn();
    SwitchTab(kSignInTab);
    SwitchTab(kCampaignTab);
    // From here on, only requests of the new watch count.
    server.ForgetRequests();
    StopAfterRun(1);
    Watch();
    EXPECT_EQ(LookupTimes().size(), static_cast<std::size_t>(kKeywords));
    EXPECT_EQ(Status(), "定时查询已停止：共查询 1 次。");
}

TEST_F(RankWatchTest, AFailedRunIsToldInTheStatusLineAndTheWatchGoesOn) {
    std::string afterFailure;
    // Every look-up of run 2 fails, yet the run is still counted in the status.
    AfterRun(1, [this] { server.SetFault(std::string(kLookupPath), sim::Fault::Reset()); });
    AfterRun(2, [&] {
        afterFailure = Status();
        // Faults are cleared before run 3, and row 0 moves from 1 to 8 for it to tell.
        server.ClearFaults();
        Put(0, Place(8));
    });
    StopAfterRun(3);

    Watch();

    EXPECT_EQ(afterFailure, "定时查询：已查询 2 次，下次查询 14:30。上次查询：" +
                                std::string(notice_texts::kBackOfficeUnreachable));
    EXPECT_EQ(Status(), "定时查询已停止：共查询 3 次。");
    // The third run compares with the first: the failed one left the places as they were.
    ASSERT_EQ(ui.TrayNotices().size(), 1u);
    // One notice only: the failed run 2 told nothing and did not replace run 1's places.
    EXPECT_EQ(Utf8(ui.TrayNotices()[0].lines),
              std::vector<std::string>{Line(0, "第 1 名", "第 8 名")});
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RankWatchTest, ConflictingCommandsAreRefusedInOneLineAndBetweenRunsTheWindowIsFree) {
    std::vector<std::string> duringRun;
    std::size_t rechecks = 0;
    // During the second keyword of the first run: the merchant's own analysis and a second watch
    // are refused.
    ui.RunWhen([this] { return LookupTimes().size() == 2; },
               [this] {
                   // Both commands come while the watch is in its first run, and each is refused
                   // with one message box.
                   RunAnalysis();
                   ui.ScriptWatchAnswer(WatchSettings{});
                   ui.SelectMenu(kWatchMenu);
               });
    // Between runs the merchant re-checks a rank.
    AfterRun(1, [&] {
        // The recheck's look-ups are counted as a difference, apart from the watch's seven.
        rechecks = LookupTimes().size();
        ui.SelectListRows(kRankList, {3});
        ui.SelectMenu(kRecheckRankMenu);
        rechecks = LookupTimes().size() - rechecks;
        // The stop comes after the recheck, so the watch ends with one run.
        ui.SelectMenu(kStopWatchMenu);
    });

    Watch();

    const std::vector<std::string> messages = MessageTexts();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("开始查询"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("定时查询"), std::string::npos) << messages[1];
    EXPECT_EQ(rechecks, 1u);
    EXPECT_EQ(ui.WatchQuestions().size(), 1u) << "the second watch was refused before its dialog";

    // A watch is not started while another run goes: it would hold that run until it ends.
    ui.RunWhen([this] { return LookupTimes().size() == kKeywords + 1 + 2; },
               [this] {
                   ui.ScriptWatchAnswer(WatchSettings{});
                   ui.SelectMenu(kWatchMenu);
               });
    RunAnalysis();
    EXPECT_EQ(ui.WatchQuestions().size(), 1u);
    EXPECT_FALSE(state.runs.IsGoing(RunKind::Watch));
}

TEST_F(RankWatchTest, StartingIsRefusedWithoutKeywordsOrAChosenItemAndStopWithoutAWatch) {
    // With no watch going, this gives "定时查询没有开启。".
    ui.SelectMenu(kStopWatchMenu);
    ui.ListClear(kRankList);
    ui.ScriptWatchAnswer(WatchSettings{});
    ui.SelectMenu(kWatchMenu);
    // -1 leaves no item chosen, so the last attempt is refused with kPickItem.
    PickItem(-1);
    ui.SelectMenu(kWatchMenu);

    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"定时查询没有开启。", "列表中没有关键词，无法定时查询。",
                                        std::string(notice_texts::kPickItem)}));
    // Every refusal comes before the settings dialog, and no look-up is sent.
    EXPECT_TRUE(ui.WatchQuestions().empty());
    EXPECT_TRUE(LookupTimes().empty());
}

TEST_F(RankWatchTest, AListClearedDuringTheWatchEndsItAtOnce) {
    AfterRun(1, [this] { ui.SelectMenu(ranking_window::kClearMenu); });

    Watch();

    EXPECT_EQ(Status(), "定时查询已停止：列表中没有关键词了。");
    EXPECT_FALSE(state.runs.IsGoing(RunKind::Watch));
    // Run 1 took 6 * kPause, 15 seconds, so anything near a minute would mean the watch had waited
    // for a next run.
    EXPECT_LT(clock->ElapsedMicroseconds(), kMinute) << "it did not wait for its next run";
}

} // namespace
} // namespace dalmiro::test
