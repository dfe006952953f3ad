// "获取数据" through the binding table against the substitute services, with the fake clock: the
// figures of a row from the services' data, the requests, the colours, the progress bar, the
// pause, the stop, the sign-in, the services' failures and the commands refused meanwhile.
#include "mining_fixture.h"

#include "support/colour_print.h"

#include "app/colour.h"
#include "app/figure_texts.h"
#include "app/notice_texts.h"
#include "mining_tab/mining_texts.h"
#include "sim/sim_text.h"
#include "util/url_encode.h"

#include <algorithm>
#include <ostream>

namespace dalmiro::test {
namespace {

namespace texts = mining_texts;
using Strings = std::vector<std::string>;
using Days = std::vector<sim::SimMarketDay>;

inline constexpr const char* kMarketPath = "/report/getMarketAnalysis.htm";
inline constexpr const char* kSearchPath = "/search";

// A day record with the three figures the run averages; the others are set so that they would
// show if a wrong field were read. "出价" shows the average price of 666 fen as 6.66.
sim::SimMarketDay Day(long long impression, long long ctr, long long cvr) {
    return {.impression = impression,
            .click = 999,
            .price = 888,
            .ctr = ctr,
            .competition = 777,
            .cvr = cvr,
            .avgPrice = 666};
}

// Seven equal day records.
Days Week(long long impression, long long ctr, long long cvr) {
    return Days(7, Day(impression, ctr, cvr));
}

// Record 1, then record 2, then five records with these impressions and click-through rates and no
// conversions: the conversion rates of the first two records decide the platform multiple's
// divisor and the average conversion rate alone.
Days FirstTwo(long long impression, long long ctr, long long firstCvr, long long secondCvr) {
    Days days = Week(impression, ctr, 0);
    days[0].cvr = firstCvr;
    days[1].cvr = secondCvr;
    return days;
}

class FetchDataTest : public MiningTest {
  protected:
    void SetUp() override {
        SignIn();
        state.report = {"2024-5-13", "2024-5-19"};
        ui.SetText(kDelayBox, "0");
    }

    void Fetch() { Choose(kFetchDataMenu); }

    // Columns "展现数" … "流量价值" of the row, UTF-8.
    Strings Figures(int row) {
        const auto rows = Rows(kMiningList);
        const auto& cells = rows.at(static_cast<std::size_t>(row));
        return Strings(cells.begin() + columns::kImpressions, cells.end());
    }

    // The market and search requests, in the order received, as "market 甲" and "search 甲".
    Strings Requests() {
        Strings requests;
        for (const sim::ReceivedRequest& request : server.RecentRequests()) {
            const std::size_t question = request.target.find('?');
            const std::string path = request.target.substr(0, question);
            const sim::Fields query = sim::ParseFields(request.target.substr(question + 1));
            if (path == kMarketPath)
                requests.push_back("market " +
                                   sim::FirstJsonString(sim::FieldValue(query, "bidwordstr")));
            else if (path == kSearchPath)
                requests.push_back("search " + GbkToUtf8(sim::FieldValue(query, "q")));
        }
        return requests;
    }

    // Whether the services received the request ("market 甲" or "search 甲").
    bool Sent(const std::string& request) {
        const Strings requests = Requests();
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }

    // Keywords numbered 甲1, 甲2 … with the figures of Week(100, 1, 1) and 100 items each.
    Strings Plain(int count) {
        Strings keywords;
        for (int i = 1; i <= count; ++i) {
            keywords.push_back("甲" + std::to_string(i));
            server.Data().SetMarketDays(keywords.back(), Week(100, 1, 1));
            server.Data().SetItemCount(keywords.back(), 100);
        }
        return keywords;
    }
    // The figures Plain's keywords get.
    static Strings PlainFigures() {
        return {"100", "100", "1.00", "1.00", "6.66", "1.0| 一般", "1.0| 很差", "0.0"};
    }
    static Strings NoFigures() { return Strings(8); }
};

TEST_F(FetchDataTest, EachRowGetsItsFiguresGradesAndAlert) {
    const std::string none(figure_texts::kNoRatio);
    const struct {
        const char* keyword;
        Days days;
        long long items;
        const char* profit;
        Strings
            figures; // 展现数, 宝贝数量, 点击率, 转化率, 出价, 倍数| 直通车, 倍数| 淘宝, 流量价值
        bool alert;
    } cases[] = {
        // Averages over records 7 … 1, divided by 7 whatever the number of records.
        {"七天",
         {Day(10, 2, 3), Day(20, 2, 3), Day(30, 2, 3), Day(40, 2, 3), Day(50, 2, 3), Day(60, 2, 3),
          Day(70, 2, 3)},
         1234,
         "0",
         {"40", "1234", "2.00", "3.00", "6.66", "2.0| 很好", "0.0| 很差", "0.0"},
         false},
        {"三天",
         {Day(10, 7, 7), Day(20, 7, 7), Day(30, 7, 7)},
         100,
         "0",
         {"9", "100", "3.00", "3.00", "6.66", "1.3| 很好", "0.1| 很差", "0.0"},
         false},
        // The platform multiple's ladder 0.3 / 1 / 5 / 10: ctr × cvr ÷ the first record's cvr.
        {"倍数0.3",
         FirstTwo(100, 1, 10, 11),
         100,
         "0",
         {"100", "100", "1.00", "3.00", "6.66", "0.3| 很差", "1.0| 很差", "0.0"},
         false},
        {"倍数0.31",
         FirstTwo(100, 1, 100, 117),
         100,
         "0",
         {"100", "100", "1.00", "31.00", "6.66", "0.3| 一般", "1.0| 很差", "0.0"},
         false},
        {"倍数10",
         Week(100, 10, 1),
         100,
         "0",
         {"100", "100", "10.00", "1.00", "6.66", "10.0| 高级词", "1.0| 很差", "0.0"},
         false},
        {"倍数10.2",
         FirstTwo(100, 7, 5, 46),
         100,
         "0",
         {"100", "100", "7.00", "7.29", "6.66", "10.2| 神祠", "1.0| 很差", "0.0"},
         true},
        // The search multiple's ladder 1 / 5 / 10 / 50: impressions ÷ items; never a sound.
        {"淘宝50",
         Week(500, 1, 1),
         10,
         "0",
         {"500", "10", "1.00", "1.00", "6.66", "1.0| 一般", "50.0| 高级词", "0.0"},
         false},
        {"淘宝50.1",
         Week(501, 1, 1),
         10,
         "0",
         {"501", "10", "1.00", "1.00", "6.66", "1.0| 一般", "50.1| 神祠", "0.0"},
         false},
        // Items in 万 on the page; the unit of every other count on these pages is 1, although
        // each page shows a buyer count in 万 too.
        {"十二万",
         Week(100, 1, 1),
         123000,
         "0",
         {"100", "123000", "1.00", "1.00", "6.66", "1.0| 一般", "0.0| 很差", "0.0"},
         false},
        // The traffic value: conversion rate × product profit ÷ 10.
        {"利润",
         Week(100, 1, 2),
         100,
         "50",
         {"100", "100", "1.00", "2.00", "6.66", "1.0| 一般", "1.0| 很差", "10.0"},
         false},
        {"利润不是数",
         Week(100, 1, 2),
         100,
         "五十",
         {"100", "100", "1.00", "2.00", "6.66", "1.0| 一般", "1.0| 很差", "0.0"},
         false},
        // Missing data stays empty, ungraded and silent.
        {"没有记录", {}, 1234, "50", {"", "1234", "", "", "", "", "", ""}, false},
        {"没有数量",
         Week(100, 1, 1),
         sim::kNoItemCount,
         "0",
         {"100", "", "1.00", "1.00", "6.66", "1.0| 一般", "", "0.0"},
         false},
        // A zero divisor with data present: the mark, no grade and no sound, 0 ÷ 0 and x ÷ 0 alike.
        {"出价为零",
         FirstTwo(100, 3, 0, 14),
         0,
         "0",
         {"100", "0", "3.00", "2.00", "6.66", none, none, "0.0"},
         false},
        {"全是零",
         Week(0, 0, 0),
         0,
         "0",
         {"0", "0", "0.00", "0.00", "6.66", none, none, "0.0"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        server.Data().SetMarketDays(c.keyword, c.days);
        server.Data().SetItemCount(c.keyword, c.items);
        ui.ListClear(kMiningList);
        List({c.keyword});
        ui.SetText(kProfitBox, Gbk(c.profit));
        const int alertsBefore = ui.AlertCount();
        Fetch();
        EXPECT_EQ(Figures(0), c.figures);
        EXPECT_EQ(ui.AlertCount() - alertsBefore, c.alert ? 1 : 0);
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(FetchDataTest, TheLastColumnTakesBackItsTitleForTheTrafficValue) {
    const auto title = [this] {
        return GbkToUtf8(ui.ListColumnTitle(kMiningList, columns::kTrafficValue));
    };
    EXPECT_EQ(title(), "流量价值");
    // "极速" titles the column for the competition figure it writes there.
    Completions("种子", {"补全"});
    MiningTest::Figures("补全", {"快词"});
    MiningTest::Figures("快词", {});
    FastMine("种子");
    ASSERT_EQ(Keywords(kMiningList), Strings{"快词"});
    ASSERT_EQ(title(), texts::kCompetitionTitle);

    server.Data().SetMarketDays("快词", Week(100, 1, 2));
    server.Data().SetItemCount("快词", 100);
    ui.SetText(kProfitBox, "50");
    Fetch();
    EXPECT_EQ(Figures(0).back(), "10.0");
    EXPECT_EQ(title(), "流量价值");
}

TEST_F(FetchDataTest, EachKeywordAsksTheMarketAnalysisThenTheSearchPage) {
    const Strings keywords = {"连衣裙", "T恤 女", "a&b=c"};
    List(keywords);
    server.ForgetRequests();
    Fetch();
    EXPECT_EQ(Requests(), (Strings{"market 连衣裙", "search 连衣裙", "market T恤 女",
                                   "search T恤 女", "market a&b=c", "search a&b=c"}));

    // The market analysis: a POST of the keyword as a one-keyword list, the report period and the
    // page token; the search page: a GET of the keyword's GBK bytes, every byte percent-encoded.
    const std::string list = "%5B%22" + UrlEncode(Gbk("连衣裙")) + "%22%5D";
    const sim::ReceivedRequest market = server.RecentRequests()[0];
    EXPECT_EQ(market.method, "POST");
    EXPECT_EQ(market.target, std::string(kMarketPath) + "?bidwordstr=" + list +
                                 "&startDate=2024-5-13&endDate=2024-5-19");
    EXPECT_EQ(market.body, "_referer=/tools/insight/queryresult?kws=" + list +
                               "&isAjaxRequest=true&sla=json&token=" + state.platform.loginToken);
    const sim::ReceivedRequest search = server.RecentRequests()[1];
    EXPECT_EQ(search.method, "GET");
    EXPECT_EQ(search.target, "/search?initiative_id=staobaoz_20131208&js=1&q=%C1%AC%D2%C2%C8%B9");
}

TEST_F(FetchDataTest, AFinishedRowIsColouredByColumnFromTheKeywordOn) {
    const Strings keywords = Plain(1);
    List({keywords[0], "没有记录"});
    server.Data().SetMarketDays("没有记录", {});
    server.Data().SetItemCount("没有记录", sim::kNoItemCount);
    Fetch();
    ASSERT_EQ(Figures(0), PlainFigures());
    ASSERT_EQ(Figures(1), NoFigures());

    const CellPaint plain{colours::kBlack, colours::kWhite};
    const CellPaint green{colours::kGreen, colours::kWhite};
    const CellPaint lightBlue{colours::kLightBlue, colours::kWhite};
    const std::vector<CellPaint> full = {plain, green,     lightBlue, green,     lightBlue,
                                         green, lightBlue, green,     lightBlue, green};
    // Without figures only the keyword is coloured.
    const std::vector<CellPaint> missing = {plain, green, plain, plain, plain,
                                            plain, plain, plain, plain, plain};
    for (int column = 0; column < columns::kCount; ++column) {
        EXPECT_EQ(ui.ListCellPaint(kMiningList, 0, column), full[column]) << column;
        EXPECT_EQ(ui.ListCellPaint(kMiningList, 1, column), missing[column]) << column;
    }
}

TEST_F(FetchDataTest, TheProgressBarCountsTheRowsAndThePauseComesFromTheDelayBox) {
    const Strings keywords = Plain(3);
    List(keywords);
    const struct {
        const char* delay;
        std::int32_t pause; // microseconds between two rows; 0: none
    } cases[] = {{"2400", 2'400'000}, {"0", 0}, {"", 0}, {"快", 0}, {"-300", 0}, {"1.5", 1'500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        ui.SetText(kDelayBox, Gbk(c.delay));
        const std::int64_t elapsedBefore = clock->ElapsedMicroseconds();
        const std::size_t waitsBefore = clock->Records().size();
        Fetch();
        EXPECT_EQ(ui.ProgressMaximum(kFetchProgress), 3);
        EXPECT_EQ(ui.ProgressPosition(kFetchProgress), 3);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Figures(row), PlainFigures());
        // A pause between two rows, none after the last.
        std::vector<std::int32_t> pauses;
        const auto records = clock->Records();
        for (std::size_t i = waitsBefore; i < records.size(); ++i)
            pauses.push_back(records[i].requested);
        EXPECT_EQ(pauses, c.pause > 0 ? std::vector<std::int32_t>(2, c.pause)
                                      : std::vector<std::int32_t>{});
        EXPECT_EQ(clock->ElapsedMicroseconds() - elapsedBefore, 2 * std::int64_t{c.pause});
    }
}

TEST_F(FetchDataTest, AnEmptyListSendsNothingAndEmptiesTheProgressBar) {
    ui.SetProgressMaximum(kFetchProgress, 7);
    ui.SetProgressPosition(kFetchProgress, 4);
    server.ForgetRequests();
    Fetch();
    EXPECT_EQ(ui.ProgressMaximum(kFetchProgress), 0);
    EXPECT_EQ(ui.ProgressPosition(kFetchProgress), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(ui.Messages().empty());
}

// The pause runs its course: the back office never sees two keywords closer together than the
// delay.
TEST_F(FetchDataTest, AStopDuringThePauseAfterTheThirdKeywordLetsTheFourthBeFilled) {
    const Strings keywords = Plain(6);
    List(keywords);
    ui.SetText(kDelayBox, "2400");
    server.ForgetRequests();
    server.StampRequests([clock = clock] { return clock->ElapsedMicroseconds(); });
    ui.RunWhen([&] { return ui.ProgressPosition(kFetchProgress) == 3; },
               [&] { Choose(kStopFetchMenu); });
    Fetch();
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(Figures(row), row < 4 ? PlainFigures() : NoFigures()) << row;
    EXPECT_EQ(ui.ProgressPosition(kFetchProgress), 3);
    EXPECT_EQ(ui.ProgressMaximum(kFetchProgress), 6);
    // The fourth keyword's requests went out once three whole pauses had passed, and none came
    // after them.
    const std::vector<sim::ReceivedRequest> sent = server.RecentRequests();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(Requests().back(), "search 甲4");
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].stamp, static_cast<std::int64_t>(i / 2) * 2'400'000) << Requests()[i];
    // No pause after the fourth keyword.
    const auto records = clock->Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].end, WaitEnd::TimeUp);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(FetchDataTest, AStopBeforeTheRunDoesNotEndIt) {
    const Strings keywords = Plain(3);
    List(keywords);
    Choose(kStopFetchMenu);
    Fetch();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Figures(row), PlainFigures());
    EXPECT_EQ(ui.ProgressPosition(kFetchProgress), 3);

    // Nor does the stop that ended the run before: the next run goes over every row again.
    for (const std::string& keyword : keywords)
        server.Data().SetItemCount(keyword, 200);
    ui.RunWhen([&] { return Sent("search 甲1"); }, [&] { Choose(kStopFetchMenu); });
    server.ForgetRequests();
    Fetch();
    EXPECT_EQ(Requests(), (Strings{"market 甲1", "search 甲1"}));
    EXPECT_EQ(ui.ProgressPosition(kFetchProgress), 0);
    server.ForgetRequests();
    Fetch();
    EXPECT_EQ(Requests().size(), 6u);
    EXPECT_EQ(ui.ProgressPosition(kFetchProgress), 3);
    EXPECT_EQ(Figures(2)[1], "200");
}

// Unlike a stop, the program ending ends the run at once: a pause it comes in wakes, and nothing
// more is sent. Each case closes MainWindow for good, so each has a fixture of its own.
struct MainWindowClosed {
    const char* name;
    bool inThePause; // else once the second keyword's market query is answered
    std::vector<std::string> sent;
    std::int64_t paused; // virtual microseconds
};

void PrintTo(const MainWindowClosed& c, std::ostream* out) {
    *out << c.name;
}

class FetchDataClosingTest : public FetchDataTest,
                             public ::testing::WithParamInterface<MainWindowClosed> {};

TEST_P(FetchDataClosingTest, ClosingTheMainWindowEndsTheRunAtOnce) {
    const MainWindowClosed& c = GetParam();
    List(Plain(3));
    ui.SetText(kDelayBox, "2400");
    server.ForgetRequests();
    ui.RunWhen(
        [&] {
            return c.inThePause ? ui.ProgressPosition(kFetchProgress) == 1 : Sent("market 甲2");
        },
        [&] { ui.CloseWindow(WindowId::Main); });
    Fetch();
    EXPECT_EQ(Requests(), c.sent);
    EXPECT_EQ(clock->ElapsedMicroseconds(), c.paused);
    EXPECT_FALSE(state.runs.IsGoing(RunKind::Metrics));
    EXPECT_TRUE(ui.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    When, FetchDataClosingTest,
    ::testing::Values(MainWindowClosed{"DuringTheSecondKeyword",
                                       false,
                                       {"market 甲1", "search 甲1", "market 甲2"},
                                       2'400'000},
                      MainWindowClosed{"InTheFirstPause", true, {"market 甲1", "search 甲1"}, 0}),
    [](const ::testing::TestParamInfo<MainWindowClosed>& info) {
        return std::string(info.param.name);
    });

TEST_F(FetchDataTest, WithoutASessionTheRunEndsWithTheSignInLine) {
    const Strings keywords = Plain(3);
    List(keywords);
    // No page token: nothing is sent.
    const Text token = state.platform.loginToken;
    state.platform.loginToken.clear();
    server.ForgetRequests();
    Fetch();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(MessageTexts(), (Strings{std::string(notice_texts::kSignIn)}));

    // The session ends during the run: the rows fetched stay, the run ends at the refusal.
    state.platform.loginToken = token;
    ui.RunWhen([&] { return Sent("search 甲1"); }, [&] { server.SignOutEveryone(); });
    server.ForgetRequests();
    Fetch();
    EXPECT_EQ(Requests(), (Strings{"market 甲1", "search 甲1", "market 甲2"}));
    EXPECT_EQ(Figures(0), PlainFigures());
    EXPECT_EQ(Figures(1), NoFigures());
    EXPECT_EQ(MessageTexts(),
              (Strings{std::string(notice_texts::kSignIn), std::string(notice_texts::kSignIn)}));
    EXPECT_FALSE(state.runs.IsGoing(RunKind::Metrics));
}

TEST_F(FetchDataTest, ATokenUnfitToBeSentEndsTheRunBeforeAnythingIsSent) {
    List(Plain(3));
    state.platform.loginToken = "tok\"&x=1";
    server.ForgetRequests();
    Fetch();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Figures(0), NoFigures());
    EXPECT_EQ(MessageTexts(), (Strings{std::string(notice_texts::kBackOfficeValueInvalid)}));
    EXPECT_FALSE(state.runs.IsGoing(RunKind::Metrics));
}

TEST_F(FetchDataTest, AServiceThatNeverAnswersIsNamedAtTheEnd) {
    const struct {
        const char* path;
        sim::Fault fault;
        Strings figures; // of every row
        std::string said;
    } cases[] = {
        {kMarketPath,
         sim::Fault::ErrorStatus(),
         {"", "100", "", "", "", "", "", ""},
         std::string(notice_texts::kBackOfficeRefused)},
        {kMarketPath,
         sim::Fault::Truncated(),
         {"", "100", "", "", "", "", "", ""},
         std::string(notice_texts::kBackOfficeUnreachable)},
        {kMarketPath,
         sim::Fault::Oversized(64u << 20),
         {"", "100", "", "", "", "", "", ""},
         std::string(notice_texts::kBackOfficeUnreadable)},
        {kSearchPath,
         sim::Fault::ErrorStatus(404),
         {"100", "", "1.00", "1.00", "6.66", "1.0| 一般", "", "0.0"},
         std::string(texts::kSearchPageUnreachable)},
    };
    const Strings keywords = Plain(2);
    List(keywords);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.said);
        const std::size_t before = ui.Messages().size();
        server.SetFault(c.path, c.fault);
        Fetch();
        server.ClearFaults();
        EXPECT_EQ(Figures(0), c.figures);
        EXPECT_EQ(Figures(1), c.figures);
        const Strings said = MessageTexts();
        EXPECT_EQ(Strings(said.begin() + static_cast<long>(before), said.end()), Strings{c.said});
    }

    // One keyword answered is enough: the others' figures show as missing, and nothing is said.
    const std::size_t before = ui.Messages().size();
    server.ForgetRequests();
    ui.RunWhen([&] { return Sent("search 甲1"); },
               [&] { server.SetFault(kMarketPath, sim::Fault::ErrorStatus()); });
    Fetch();
    server.ClearFaults();
    EXPECT_EQ(Figures(0), PlainFigures());
    EXPECT_EQ(Figures(1), (Strings{"", "100", "", "", "", "", "", ""}));
    EXPECT_EQ(ui.Messages().size(), before);
}

// Every command that would change the result list, and a second "获取数据", chosen while the run
// goes: refused with the one line that names the run, which finishes undisturbed.
TEST_F(FetchDataTest, CommandsThatWouldChangeTheListAreRefusedWhileItGoes) {
    const Strings keywords = Plain(3);
    const struct {
        const char* name;
        std::function<void()> command;
    } nested[] = {
        {"获取数据", [&] { Fetch(); }},
        {"清空数据", [&] { Choose(kClearMiningMenu); }},
        {"导入关键词", [&] { Click(kImportKeywordsButton); }},
        {"去除包含关键词",
         [&] {
             TypeSeed("甲");
             Choose(kRemoveContainingMenu);
         }},
        {"自动淘词", [&] { AutoMine("甲", MiningMode::Broad); }},
        {"极速", [&] { FastMine("甲"); }},
    };
    for (const auto& command : nested) {
        SCOPED_TRACE(command.name);
        ui.ListClear(kMiningList);
        List(keywords);
        const std::size_t before = ui.Messages().size();
        bool ran = false;
        ui.RunWhen([&] { return Sent("market 甲2"); },
                   [&] {
                       ran = true;
                       command.command();
                   });
        server.ForgetRequests();
        Fetch();
        ASSERT_TRUE(ran);
        const Strings said = MessageTexts();
        EXPECT_EQ(Strings(said.begin() + static_cast<long>(before), said.end()),
                  Strings{BusyLineOf(RunKind::Metrics)});
        EXPECT_EQ(Keywords(kMiningList), keywords);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Figures(row), PlainFigures());
        EXPECT_EQ(Requests().size(), 6u);
    }
    EXPECT_EQ(ui.FileQuestions().size(), 0u) << "a refused import asks for no file";
}

} // namespace
} // namespace dalmiro::test
