// "开始查询" in the ranking window, through the binding table, against the substitute back office,
// with the fake clock.
#include "ranking_window/analysis_fixture.h"

#include "support/canned_back_office_fixture.h"

#include "app/notice_texts.h"
#include "ranking_window/ranking_texts.h"

#include <functional>

namespace dalmiro::test {
namespace {

namespace notices = notice_texts;
namespace texts = ranking_texts;

// A row as loaded, with the columns the run writes replaced (UTF-8 texts; an empty rank keeps
// the loaded one).
std::vector<Text> Expected(std::vector<Text> loaded, const std::string& rank,
                           const std::vector<std::string>& figures,
                           const std::vector<std::string>& grading) {
    // An empty rank stands for a rank cell the run leaves alone, as when the item is not among the
    // ads or no ads come back. The loaded row then still holds the "9" the test wrote before the
    // run.
    if (!rank.empty())
        loaded[rank_columns::kRank] = rank;
    // Figures fill consecutive columns starting at kSearchCount, and grading fills consecutive
    // columns starting at kRatio. Each is converted to GBK because the list holds GBK text, so
    // five figures cover kSearchCount through kSearchCount + 4. The rank is copied as it is, since
    // it holds only digits.
    for (std::size_t i = 0; i < figures.size(); ++i)
        loaded[rank_columns::kSearchCount + i] = Gbk(figures[i]);
    for (std::size_t i = 0; i < grading.size(); ++i)
        loaded[rank_columns::kRatio + i] = Gbk(grading[i]);
    return loaded;
}

using AnalysisRunTest = AnalysisTest;

// Each case is answered on the list row with its own index, so one run checks all seven rows at
// once.
TEST_F(AnalysisRunTest, EachRowShowsItsPositionFiguresGradeAndColour) {
    const std::string item = ItemId();
    const auto others = OtherAds();
    std::vector<sim::SimMarketDay> belowAverage = ExampleWeek();
    // This week averages 980 impressions ((960 + 1000 + 5 × 980) / 7 = 6860 / 7), so the first day
    // sits 20 below the average. The case therefore expects "980 | -20": the average, then the
    // first day minus the average.
    belowAverage[0].impression = 960;
    belowAverage[1].impression = 1000;
    for (int d = 2; d < 7; ++d)
        belowAverage[d].impression = 980;
    // Only three days of 1000 impressions are kept, but the sum is still divided by seven. That
    // gives 3000 / 7 ≈ 428.6, shown as 429, and 1000 − 429 = 571 for the first day. Other figures
    // scale the same way, for example 2 × 3 / 7 ≈ 0.86.
    std::vector<sim::SimMarketDay> threeDays = ExampleWeek();
    threeDays.resize(3);
    // The item comes after every other ad, so the case expects the rank one past the number of
    // other ads, here "11".
    std::vector<std::string> tenThenItem = others;
    tenThenItem.push_back(item);

    // The boundary cases pin the grade thresholds. A ratio of exactly 0.1 grades 很差, while
    // 0.1000002, shown with the same one decimal, grades 一般. Exactly 10 grades 高级词 in orange,
    // while 10.000001 grades 神祠 in red. When the item appears at positions 2 and 5, the later
    // position, 5, is expected.
    const struct {
        const char* name;
        std::vector<std::string> ads;
        std::vector<sim::SimMarketDay> week;
        std::string rank; // empty: the rank column keeps its text
        std::vector<std::string> figures;
        std::vector<std::string> grading;
        Colour colour; // of the grade cell's text
    } cases[] = {
        {"the worked example",
         {others[0], item, others[1]},
         ExampleWeek(),
         "2",
         {"20", "1000 | 0", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"5.0", "很好", "10.0"},
         colours::kBlue},
        {"a first day below the average, the item at positions 2 and 5",
         {others[0], item, others[1], others[2], item, others[3]},
         belowAverage,
         "5",
         {"19", "980 | -20", "2.00 | 0.00", "20.00 | 0.00", "1.25"},
         {"5.0", "很好", "9.8"},
         colours::kBlue},
        {"three records divided by seven, the item not among the ads",
         others,
         threeDays,
         "",
         {"20", "429 | 571", "0.86 | 1.14", "8.57 | 11.43", "1.25"},
         {"0.9", "一般", "10.0"},
         colours::kBlack},
        {"a ratio of exactly 0.1",
         {item},
         RatioWeek(1, 10),
         "1",
         {"10", "1000 | 0", "1.00 | 0.00", "10.00 | 0.00", "1.25"},
         {"0.1", "很差", "10.0"},
         colours::kBlack},
        {"a ratio of 0.1000002, no ads at all",
         {},
         RatioWeek(1000002, 10000000),
         "",
         {"10000020", "1000 | 0", "1000002.00 | 0.00", "10000000.00 | 0.00", "1.25"},
         {"0.1", "一般", "10.0"},
         colours::kBlack},
        {"a ratio of exactly 10",
         tenThenItem,
         RatioWeek(10, 1),
         "11",
         {"100", "1000 | 0", "10.00 | 0.00", "1.00 | 0.00", "1.25"},
         {"10.0", "高级词", "10.0"},
         colours::kOrange},
        {"a ratio of 10.000001",
         {item, others[0]},
         RatioWeek(10000001, 1000000),
         "1",
         {"100000010", "1000 | 0", "10000001.00 | 0.00", "1000000.00 | 0.00", "1.25"},
         {"10.0", "神祠", "10.0"},
         colours::kRed},
    };
    // Each case is tied to the row with its index, so the fixture must load exactly as many rows
    // as there are cases.
    ASSERT_EQ(ui.ListRowCount(kRankList), static_cast<int>(std::size(cases)));
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        Answer(row, cases[row].ads, cases[row].week);
        // A rank that differs from anything the run writes, so a case expecting the rank kept can
        // tell it from one rewritten.
        ui.SetListCellText(kRankList, row, rank_columns::kRank, "9"); // an earlier run's
    }
    // The snapshot is taken after the "9" is written, so Expected builds on the rows as the run
    // finds them.
    const auto loaded = RankRows();

    RunAnalysis();

    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.name);
        // The whole row is compared, so any column not named by the case's figures or grading must
        // be left exactly as loaded.
        EXPECT_EQ(Row(row), Expected(loaded[row], c.rank, c.figures, c.grading));
        EXPECT_EQ(GradeColour(row), c.colour);
    }
    // Only the 10.000001 case grades 神祠, so exactly one alert is expected.
    EXPECT_EQ(ui.AlertCount(), 1) << "the sound for 神祠 alone";
    ASSERT_EQ(ui.Messages().size(), 1u);
    // The completion message comes once, after the last row, with an OK button only.
    const ShownMessage done = ui.Messages()[0];
    EXPECT_EQ(GbkToUtf8(done.text), texts::kAnalysisDone);
    EXPECT_EQ(GbkToUtf8(done.caption), texts::kAnalysisDoneCaption);
    EXPECT_EQ(done.buttons, MessageButtons::Ok);
    // Once the message is dismissed, the run must no longer count as going, or later commands
    // would be refused as busy.
    EXPECT_FALSE(state.runs.IsGoing(RunKind::Analysis));
}

TEST_F(AnalysisRunTest, EachKeywordIsLookedUpThenQueriedWithAPauseBetweenKeywords) {
    server.ForgetRequests();
    RunAnalysis();

    const std::vector<sim::ReceivedRequest> sent = server.RecentRequests();
    // Seven keywords, each with one look-up followed by one market query, give 14 requests.
    ASSERT_EQ(sent.size(), 14u);
    // "连衣裙" percent-encoded (its UTF-8 bytes), alone and as a one-keyword JSON array.
    ASSERT_EQ(Word(0), "连衣裙");
    const std::string word = "%E8%BF%9E%E8%A1%A3%E8%A3%99";
    const std::string list = "%5B%22" + word + "%22%5D";
    EXPECT_EQ(sent[0].method, "GET");
    // The look-up is a GET carrying the single keyword, while the market query below is a POST
    // carrying the keyword as a one-element array.
    EXPECT_EQ(sent[0].target, "/insight/doWhois.htm?bidword=" + word + "&queryAdType=0");
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].target, "/report/getMarketAnalysis.htm?bidwordstr=" + list +
                                  "&startDate=2024-5-13&endDate=2024-5-19");
    // The page token goes in the POST body, after a referer that repeats the same keyword array.
    EXPECT_EQ(sent[1].body, "_referer=/tools/insight/queryresult?kws=" + list +
                                "&isAjaxRequest=true&sla=json&token=" + state.platform.loginToken);
    // From the second keyword on, requests alternate: even indices are look-ups and odd ones
    // market queries. rfind with position 0 tests for a prefix.
    for (std::size_t i = 2; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].target.rfind(i % 2 == 0 ? kLookupPath : kMarketPath, 0), 0u)
            << sent[i].target;
    }

    // Six pauses between seven keywords, none after the last; each would wake on a stop.
    const auto pauses = clock->Records();
    ASSERT_EQ(pauses.size(), 6u);
    for (const FakeClock::WaitRecord& pause : pauses) {
        // 2'500'000 microseconds is a pause of 2.5 seconds on the fake clock.
        EXPECT_EQ(pause.requested, 2'500'000);
        EXPECT_TRUE(pause.wakeable);
        // Nothing stops this run, so every pause ends by running its full time.
        EXPECT_EQ(pause.end, WaitEnd::TimeUp);
    }
    // Six full pauses of 2.5 s add up to 15 s of virtual time.
    EXPECT_EQ(clock->ElapsedMicroseconds(), 6 * 2'500'000LL);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

// A stop in the pause lets the pause run its course: the back office never sees two keywords
// closer together than the pause.
TEST_F(AnalysisRunTest, AStopEndsTheRunAfterTheKeywordInHandOrAfterTheNextWhenInThePause) {
    const auto stopQuery = [this] { ui.SelectMenu(kStopQueryMenu); };
    // Choosing stop a second time must act the same as choosing it once; it must not, for example,
    // cancel the first stop.
    const auto stopTwice = [this] {
        ui.SelectMenu(kStopQueryMenu);
        ui.SelectMenu(kStopQueryMenu);
    };
    // The mining tab's stop ends this loop as well.
    const auto stopFetch = [this] { ui.SelectMenu(kStopFetchMenu); };
    // This fires once the third look-up has gone out, so the stop arrives while the third keyword
    // is in hand. That keyword is still finished, and the run ends after it.
    const auto thirdKeywordSent = [this] { return Sent(kLookupPath) >= 3; };
    // Row 2 gets its grade before the pause that follows it, so this stop lands in that pause. The
    // pause runs out, and the third keyword is still processed.
    const auto secondRowGraded = [this] { return !Cell(1, rank_columns::kGrade).empty(); };
    const struct {
        const char* name;
        std::function<bool()> when;
        std::function<void()> stop;
        std::vector<WaitEnd> pauses;
    } cases[] = {
        {"停止查询 during the third keyword",
         thirdKeywordSent,
         stopQuery,
         {WaitEnd::TimeUp, WaitEnd::TimeUp}},
        {"停止查询 twice", thirdKeywordSent, stopTwice, {WaitEnd::TimeUp, WaitEnd::TimeUp}},
        {"停止获取数据 during the third keyword",
         thirdKeywordSent,
         stopFetch,
         {WaitEnd::TimeUp, WaitEnd::TimeUp}},
        {"停止查询 in the pause after the second keyword",
         secondRowGraded,
         stopQuery,
         {WaitEnd::TimeUp, WaitEnd::TimeUp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopen gives each case fresh rows, so the rows written by one case do not leak into the
        // next.
        Reopen();
        const auto loaded = RankRows();
        const auto caseClock = std::make_shared<FakeClock>();
        // A clock for each case keeps Records and the request stamps limited to this case's
        // pauses.
        const ScopedClock scoped(caseClock);
        server.ForgetRequests();
        server.StampRequests([caseClock] { return caseClock->ElapsedMicroseconds(); });
        // RunWhen fires the stop from inside the run, once the condition first holds.
        ui.RunWhen(c.when, c.stop);

        RunAnalysis();

        for (int row = 0; row < 3; ++row)
            EXPECT_FALSE(Cell(row, rank_columns::kGrade).empty()) << "row " << row + 1;
        // Rows 4 to 7 must match the loaded rows cell for cell, because the run ended before
        // reaching them.
        for (int row = 3; row < 7; ++row)
            EXPECT_EQ(Row(row), loaded[row]) << "row " << row + 1;
        EXPECT_EQ(Sent(kLookupPath), 3);
        EXPECT_EQ(Sent(kMarketPath), 3);
        std::vector<WaitEnd> pauses;
        for (const FakeClock::WaitRecord& pause : caseClock->Records())
            pauses.push_back(pause.end);
        // Three keywords give two pauses between them, and both run to TimeUp because a stop does
        // not cut a pause short.
        EXPECT_EQ(pauses, c.pauses) << "no pause after the last keyword";
        // Each keyword's look-up and market query went out once the pauses before it had passed.
        std::vector<std::int64_t> sentAt;
        for (const sim::ReceivedRequest& request : server.RecentRequests())
            sentAt.push_back(request.stamp);
        // Each keyword's pair of requests shares one stamp, and each pair comes 2.5 s after the
        // one before.
        EXPECT_EQ(sentAt,
                  (std::vector<std::int64_t>{0, 0, 2'500'000, 2'500'000, 5'000'000, 5'000'000}));
        // A run ended by a stop shows no completion message.
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_FALSE(state.runs.IsGoing(RunKind::Analysis));
    }
}

TEST_F(AnalysisRunTest, AStopChosenWhileNothingRunsDoesNotStopTheNextRun) {
    // This stop comes while nothing runs; the run started next must still reach all seven keywords
    // and end with the completion message.
    ui.SelectMenu(kStopQueryMenu);
    RunAnalysis();
    EXPECT_EQ(Sent(kLookupPath), 7);
    for (int row = 0; row < 7; ++row)
        EXPECT_FALSE(Cell(row, rank_columns::kGrade).empty()) << "row " << row + 1;
    EXPECT_EQ(ui.Messages().size(), 1u);
}

// Unlike a stop, these end the run at once: a pause they come in wakes, and nothing more is sent.
TEST_F(AnalysisRunTest, ClearingTheListOrClosingTheWindowEndsTheRunWithoutWritingAnyRow) {
    const auto clear = [this] { ui.SelectMenu(ranking_window::kClearMenu); };
    const auto close = [this] { ui.CloseWindow(WindowId::Analysis); };
    // Closing MainWindow ends the program, and closes the ranking window with it.
    const auto quit = [this] { ui.CloseWindow(WindowId::Main); };
    // The second keyword's look-up is answered, its market query not yet sent.
    const auto secondLookedUp = [this] { return Sent(kLookupPath) == 2; };
    const auto firstRowGraded = [this] { return !Cell(0, rank_columns::kGrade).empty(); };
    const struct {
        const char* name;
        std::function<bool()> when;
        std::function<void()> act;
        int lookups;
        int marketQueries;
        // Virtual microseconds of pause that passed before the run ended.
        std::int64_t paused; // virtual microseconds
    } cases[] = {
        // No market query is sent for a row that is gone.
        {"清空数据 during the second keyword", secondLookedUp, clear, 2, 1, 2'500'000},
        {"清空数据 in the first pause", firstRowGraded, clear, 1, 1, 0},
        {"the window closed during the second keyword", secondLookedUp, close, 2, 1, 2'500'000},
        {"the window closed in the first pause", firstRowGraded, close, 1, 1, 0},
        // Last: MainWindow stays closed.
        {"the program ending in the first pause", firstRowGraded, quit, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        // Row 1 grades 神祠 before any act in every case, so each case expects exactly one new
        // alert.
        Answer(0, {ItemId()}, RatioWeek(11, 1)); // "神祠": coloured, with the sound
        const auto caseClock = std::make_shared<FakeClock>();
        const ScopedClock scoped(caseClock);
        server.ForgetRequests();
        // The alert count is read before the run because earlier cases have already sounded
        // alerts.
        const int alerts = ui.AlertCount();
        ui.RunWhen(c.when, c.act);

        RunAnalysis();

        EXPECT_EQ(Sent(kLookupPath), c.lookups);
        EXPECT_EQ(Sent(kMarketPath), c.marketQueries);
        EXPECT_EQ(caseClock->ElapsedMicroseconds(), c.paused);
        // The list ends empty whether it was cleared or its window closed. No message follows,
        // because the run ends without completing.
        EXPECT_EQ(ui.ListRowCount(kRankList), 0);
        EXPECT_EQ(ui.AlertCount(), alerts + 1);
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_FALSE(state.runs.IsGoing(RunKind::Analysis));
    }
}

TEST_F(AnalysisRunTest, LaterRowsLookForTheItemChosenMeanwhile) {
    const std::string first = ItemId(0);
    const std::string second = ItemId(1);
    const auto others = OtherAds();
    Answer(0, {others[0], first, second}, ExampleWeek());
    Answer(1, {second, others[0], first}, ExampleWeek());
    // Once row 1's rank is written, item 1 is chosen. Row 2 must then find item 1 at position 1;
    // had it kept looking for item 0, it would find it at 3.
    ui.RunWhen([this] { return !Cell(0, rank_columns::kRank).empty(); }, [this] { PickItem(1); });

    RunAnalysis();

    // Row 1 was ranked before the change, with item 0 at its second position.
    EXPECT_EQ(Cell(0, rank_columns::kRank), "2");
    EXPECT_EQ(Cell(1, rank_columns::kRank), "1");
}

TEST_F(AnalysisRunTest, AnEmptyListEndsAtOnceWithTheMessage) {
    // Clearing the list before the run leaves it no rows, so nothing is sent and no pause is
    // taken.
    ui.SelectMenu(ranking_window::kClearMenu);
    server.ForgetRequests();
    RunAnalysis();
    EXPECT_EQ(Sent(kLookupPath), 0);
    EXPECT_TRUE(clock->Records().empty());
    // The completion message still shows, even though no keyword was processed.
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{std::string(texts::kAnalysisDone)});
}

TEST_F(AnalysisRunTest, NothingIsSentWithoutAPlainPageTokenOrAChosenItem) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string_view told;
    } cases[] = {
        {"no token", [this] { state.platform.loginToken.clear(); }, notices::kSignIn},
        {"a token with a field", [this] { state.platform.loginToken += "&sla=html"; },
         notices::kBackOfficeValueInvalid},
        {"no item", [this] { PickItem(-1); }, notices::kPickItem},
    };
    const auto loaded = RankRows();
    const std::string token = state.platform.loginToken;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first restores the token and the item choice, so exactly one precondition
        // fails in that case.
        state.platform.loginToken = token;
        PickItem(0);
        c.arrange();
        const std::size_t messages = ui.Messages().size();
        server.ForgetRequests();
        RunAnalysis();
        EXPECT_TRUE(server.RecentRequests().empty());
        ASSERT_EQ(ui.Messages().size(), messages + 1);
        EXPECT_EQ(MessageTexts().back(), c.told);
        // The rows are compared with a snapshot taken once for all cases, so no case may alter
        // them.
        EXPECT_EQ(RankRows(), loaded);
        EXPECT_FALSE(state.runs.IsGoing(RunKind::Analysis));
    }
}

TEST_F(AnalysisRunTest, ARefusalForWantOfASessionEndsTheRunWithTheSignInLine) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        int requests; // sent before the refusal ended the run
    } cases[] = {
        {"signed out", [this] { server.SignOutEveryone(); }, 1},
        // A new session whose token was never fetched: the look-up goes, the query is refused.
        {"a stale token",
         [this] {
             server.SignOutEveryone();
             SignIn();
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignIn();
        SwitchTab(kSignInTab);
        // Going to the sign-in tab and back to the campaign tab refreshes the page token for the
        // session that was just signed in.
        SwitchTab(kCampaignTab); // the token of the new session
        Reopen();
        const auto loaded = RankRows();
        c.arrange();
        const std::size_t messages = ui.Messages().size();
        server.ForgetRequests();
        RunAnalysis();
        EXPECT_EQ(static_cast<int>(server.RecentRequests().size()), c.requests);
        ASSERT_EQ(ui.Messages().size(), messages + 1);
        EXPECT_EQ(MessageTexts().back(), notices::kSignIn);
        EXPECT_EQ(RankRows(), loaded);
        // The refusal ends the run on its first keyword, before any pause.
        EXPECT_TRUE(clock->Records().empty());
        EXPECT_FALSE(state.runs.IsGoing(RunKind::Analysis));
    }
}

TEST_F(AnalysisRunTest, MissingDataIsShownAsMissingAndAGradeCellTakesItsNewGradesColour) {
    const std::string item = ItemId();
    const struct {
        const char* name;
        std::vector<sim::SimMarketDay> before;
        Colour colourBefore;
        std::vector<sim::SimMarketDay> after;
        std::vector<std::string> grading; // after
        Colour colourAfter;
        bool figuresShown; // after
    } cases[] = {
        {"神祠 then 一般",
         RatioWeek(11, 1),
         colours::kRed,
         RatioWeek(1, 2),
         {"0.5", "一般", "10.0"},
         colours::kBlack,
         true},
        {"很好 then 高级词",
         RatioWeek(4, 1),
         colours::kBlue,
         RatioWeek(8, 1),
         {"8.0", "高级词", "10.0"},
         colours::kOrange,
         true},
        {"高级词 then 很差",
         RatioWeek(8, 1),
         colours::kOrange,
         RatioWeek(0, 1),
         {"0.0", "很差", "10.0"},
         colours::kBlack,
         true},
        {"神祠 then no record",
         RatioWeek(11, 1),
         colours::kRed,
         {},
         {"", "", ""},
         colours::kBlack,
         false},
        {"神祠 then a first day without conversions",
         RatioWeek(11, 1),
         colours::kRed,
         RatioWeek(11, 0),
         {"—", "", "10.0"},
         colours::kBlack,
         true},
        {"很好 then no price all week",
         RatioWeek(4, 1),
         colours::kBlue,
         Week(1000, 0, 4, 1, 1),
         {"4.0", "很好", "—"},
         colours::kBlue,
         true},
    };
    // The first run grades every row with its "before" week, so each row starts from a known
    // colour.
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
        Answer(row, {item}, cases[row].before);
    // Row 7 is not one of the cases. It is answered with a 一般 grade in both runs so it never
    // sounds an alert.
    Answer(6, {item}, RatioWeek(1, 2)); // the last keyword: "一般" in both runs
    RunAnalysis();
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].name);
        EXPECT_EQ(GradeColour(row), cases[row].colourBefore);
        // The second run gets the "after" answers. A grade cell must take the colour of its new
        // grade, and black when no grade is written.
        Answer(row, {item}, cases[row].after);
    }
    // Alerts are counted after the first run, whose 神祠 rows have already sounded.
    const int alerts = ui.AlertCount();

    RunAnalysis();

    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(GbkToUtf8(Cell(row, rank_columns::kRatio + i)), c.grading[i]);
        EXPECT_EQ(Cell(row, rank_columns::kSearchCount).empty(), !c.figuresShown);
        EXPECT_EQ(Cell(row, rank_columns::kAveragePrice).empty(), !c.figuresShown);
        // The look-up is answered in every case, so the rank is written even where the market
        // figures are missing.
        EXPECT_EQ(Cell(row, rank_columns::kRank), "1") << "the look-up still answered";
        EXPECT_EQ(GradeColour(row), c.colourAfter);
    }
    EXPECT_EQ(ui.AlertCount(), alerts) << "no sound without 神祠";
    EXPECT_EQ(MessageTexts().back(), texts::kAnalysisDone) << "an empty reply is no failure";
}

TEST_F(AnalysisRunTest, ACallThatFailsLeavesItsColumnsAndTheEndSaysWhy) {
    const struct {
        const char* name;
        std::string_view path;
        sim::Fault fault;
        bool rankWritten;
        bool figuresWritten;
        std::string_view told;
    } cases[] = {
        {"no answer to the look-ups", kLookupPath, sim::Fault::Reset(), false, true,
         notices::kBackOfficeUnreachable},
        {"the market queries refused", kMarketPath, sim::Fault::ErrorStatus(500), true, false,
         notices::kBackOfficeRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        for (int row = 0; row < 7; ++row) {
            Answer(row, {ItemId()}, ExampleWeek());
            // A rank of "9" and cells of "x" let each case show which columns a failing call left
            // alone and which the run rewrote.
            ui.SetListRowTexts(kRankList, row, rank_columns::kRank, {"9", "x", "x", "x", "x", "x"});
        }
        server.SetFault(std::string(c.path), c.fault);
        RunAnalysis();
        // Faults are cleared at once, so the next case and the fixture's teardown meet a working
        // server.
        server.ClearFaults();
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(Cell(row, rank_columns::kRank), c.rankWritten ? "1" : "9");
            // When market queries fail, the figure and grade cells are expected emptied, not left
            // holding "x". When look-ups fail, the rank keeps its "9" while the figures are still
            // written.
            EXPECT_EQ(Cell(row, rank_columns::kSearchCount), c.figuresWritten ? "20" : "");
            EXPECT_EQ(GbkToUtf8(Cell(row, rank_columns::kGrade)), c.figuresWritten ? "很好" : "");
        }
        // A failed call does not stop the run from ending with a message; that message names the
        // failure in place of the completion text.
        EXPECT_EQ(MessageTexts().back(), c.told) << "instead of the completion";
    }
}

TEST_F(AnalysisRunTest, OtherCommandsOnTheListAreRefusedWhileTheRunGoes) {
    // Once the second look-up has gone out, a second start and a rank recheck on a selected row
    // are tried during the run.
    ui.RunWhen([this] { return Sent(kLookupPath) >= 2; },
               [this] {
                   ui.SelectMenu(kStartQueryMenu);
                   ui.SelectListRows(kRankList, {0});
                   ui.SelectMenu(kRecheckRankMenu);
               });
    server.ForgetRequests();
    RunAnalysis();
    // Each refused command gets the busy line for a running analysis, and the run still ends with
    // the completion message.
    const std::string busy = GbkToUtf8(BusyLine({RunKind::Analysis, false}));
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{busy, busy, std::string(texts::kAnalysisDone)}));
    // The refused commands neither stop nor restart the run: all seven look-ups are still sent.
    EXPECT_EQ(Sent(kLookupPath), 7);
    EXPECT_TRUE(ui.BalloonTips().empty());
}

// One keyword row for promoted item 42, with the page token of a signed-in merchant, in front of
// a back office that answers with replies of its own spelling.
class CannedAnalysisTest : public CannedBackOfficeTest {
  protected:
    CannedAnalysisTest() {
        // The state is filled directly, so no sign-in or list requests are needed. The campaign
        // and ad group ids match the ones the canned replies are sent under.
        state.platform.loginToken = "tk";
        state.platform.campaignIds.Set(1, 45);
        state.platform.adGroupIds.Set(1, "678");
        state.platform.promotedItemIds.Set(1, "42");
        ui.ComboInsertItem(kCampaignCombo, 0, Gbk("计划"));
        ui.ComboInsertItem(kItemCombo, 0, Gbk("宝贝"));
        PickCampaign(0);
        PickItem(0);
        canned.Answer("/bidword/list.htm", {"[]"}); // the window's own load finds nothing
        ui.OpenWindow(WindowId::Analysis);
        // One row with rank "1" and the keyword. Each case in the test overwrites that rank before
        // it runs.
        ui.AddListRow(kRankList, {"1", Gbk("连衣裙")});
        // One market record of 1000 impressions; divided by seven, 1000 / 7 ≈ 142.9 shows as 143,
        // and 1000 − 143 gives 857.
        canned.Answer(std::string(kMarketPath),
                      {R"({"success":true,"result":[{"impression":"1000","price":"100",)"
                       R"("ctr":"2","competition":"50","cvr":"20","avgPrice":"9"}]})"});
    }
};

TEST_F(CannedAnalysisTest, EveryIdFollowedByDigitsIsAnAdCatidIncluded) {
    // The cases count every id= or catid= followed by digits as an ad position, in any letter
    // case. A catid entry counts as an ad, and a catid equal to the item's id counts as a match.
    // An id without digits is skipped, so "?id=x42" does not move the item to position 2.
    const struct {
        const char* name;
        std::string reply;
        std::string rank;
    } cases[] = {
        {"a category id before each item id",
         R"({"ads":[{"link":"/list?catid=500&x=1"},{"link":"/item.htm?id=11"},)"
         R"({"link":"/item.htm?id=42"}]})",
         "3"},
        {"the item's id as a category id", R"({"ads":[{"u":"?id=11"},{"u":"?catid=42"}]})", "2"},
        {"upper case", R"({"ads":[{"u":"?ID=11"},{"u":"?Id=42"}]})", "2"},
        {"an id without digits", R"({"ads":[{"u":"?id=x42"},{"u":"?id=42"}]})", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rank is cleared so that one case's result cannot pass for the next case's.
        ui.SetListCellText(kRankList, 0, rank_columns::kRank, "");
        canned.Answer(std::string(kLookupPath), {c.reply});
        ui.SelectMenu(kStartQueryMenu);
        EXPECT_EQ(ui.ListCellText(kRankList, 0, rank_columns::kRank), c.rank);
        // One record, divided by seven all the same.
        EXPECT_EQ(ui.ListCellText(kRankList, 0, rank_columns::kImpressions), "143 | 857");
    }
}

} // namespace
} // namespace dalmiro::test
