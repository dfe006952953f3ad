// "自动淘词" through the binding table against the substitute services: the three kinds of run,
// their order and de-duplication, the markup of completions, the work lists, the requests sent
// and the messages at the end.
#include "mining_fixture.h"

#include "app/notice_texts.h"
#include "mining_tab/mining_texts.h"

namespace dalmiro::test {
namespace {

namespace texts = mining_texts;
using Strings = std::vector<std::string>;
using Table = std::vector<std::vector<std::string>>;

// Result rows as (number, keyword): the other columns stay empty.
Table Numbered(const Strings& keywords, int first = 1) {
    Table rows;
    for (const std::string& keyword : keywords) {
        std::vector<std::string> row(columns::kCount);
        row[columns::kNumber] = std::to_string(first++);
        row[columns::kKeyword] = keyword;
        rows.push_back(row);
    }
    return rows;
}

class AutoMiningTest : public MiningTest {
  protected:
    void SetUp() override { SignIn(); }

    // The seed's three related words and theirs: "共同" is related to both A and B, and B's
    // related words differ in letter case only.
    void BroadData() {
        Related("种子", {"A", "B", "C"});
        Related("A", {"a1", "共同", "a2"});
        Related("B", {"共同", "Ins风", "ins风"});
        Related("C", {"c1", "a1", "c2"});
    }

    void ExpectCompletion(const std::string& text) {
        ASSERT_EQ(ui.Messages().size(), 1u);
        const ShownMessage shown = ui.Messages()[0];
        EXPECT_EQ(GbkToUtf8(shown.text), text);
        EXPECT_EQ(GbkToUtf8(shown.caption), texts::kAutoMiningCaption);
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_EQ(shown.owner, std::nullopt);
    }
};

TEST_F(AutoMiningTest, ABroadRunListsTheRelatedWordsOfEachRelatedWordOnceInOrder) {
    BroadData();
    AutoMine("种子", MiningMode::Broad);

    EXPECT_EQ(Rows(kFirstWorkList), (Table{{"1", "A"}, {"2", "B"}, {"3", "C"}}));
    EXPECT_EQ(Rows(kMiningList), Numbered({"a1", "共同", "a2", "Ins风", "ins风", "c1", "c2"}));
    EXPECT_TRUE(Rows(kSecondWorkList).empty());
    EXPECT_EQ(AskedAbout(kRelatedPath), (Strings{"种子", "A", "B", "C"}));
    EXPECT_TRUE(AskedAbout(kSuggestPath).empty());
    ExpectCompletion(std::string(texts::kAutoMiningDone));
    EXPECT_EQ(state.mining.rowCounter, 7);
    EXPECT_EQ(GbkToUtf8(state.mining.keyword), "C") << "the last keyword asked about";
    EXPECT_TRUE(IndexInStep());
}

TEST_F(AutoMiningTest, ALevelOneRunListsTheCompletionsOfEachRelatedWordWithoutTheirMarkup) {
    // A related word named twice gets two work rows and is asked about twice.
    Related("种子", {"A", "B", "A"});
    server.Data().SetSuggestions("A", {Suggestion("A", "夏"), // <b>…<\/b>
                                       Suggestion("A", "大码", "<B>", R"(<\/B>)"),
                                       Suggestion("A", "女", "<b>", "</b>"), // stays
                                       // the same word once the markup is gone
                                       Suggestion("<b>A", "夏")});
    server.Data().SetSuggestions("B", {Suggestion("B", "女", "<B>", R"(<\/b>)")});
    AutoMine("种子", MiningMode::LevelOne);

    EXPECT_EQ(Rows(kFirstWorkList), (Table{{"1", "A"}, {"2", "B"}, {"3", "A"}}));
    EXPECT_EQ(Rows(kMiningList), Numbered({"A夏", "A大码", "A女</b>", "B女"}));
    EXPECT_EQ(AskedAbout(kRelatedPath), (Strings{"种子"}));
    EXPECT_EQ(AskedAbout(kSuggestPath), (Strings{"A", "B", "A"}));
    ExpectCompletion(std::string(texts::kAutoMiningDone));
}

TEST_F(AutoMiningTest, ALevelTwoRunCollectsEachCompletionOnceThenListsTheirCompletions) {
    Related("种子", {"A", "B"});
    Completions("A", {"A1", "X"});
    Completions("B", {"X", "B1", "B1"});
    Completions("A1", {"r1", "r2"});
    Completions("X", {"r2", "r3"});
    Completions("B1", {"r4"});
    AutoMine("种子", MiningMode::LevelTwo);

    EXPECT_EQ(Rows(kFirstWorkList), (Table{{"1", "A"}, {"2", "B"}}));
    EXPECT_EQ(Rows(kSecondWorkList), (Table{{"", "A1"}, {"", "X"}, {"", "B1"}}));
    EXPECT_EQ(Rows(kMiningList), Numbered({"r1", "r2", "r3", "r4"}));
    // 1 + n + m requests: the seed, its two related words, the three level-two words.
    EXPECT_EQ(AskedAbout(kRelatedPath), (Strings{"种子"}));
    EXPECT_EQ(AskedAbout(kSuggestPath), (Strings{"A", "B", "A1", "X", "B1"}));
    ExpectCompletion(std::string(texts::kLevelTwoMiningDone));
}

TEST_F(AutoMiningTest, ANewRunEmptiesTheListsAndNumbersFromOneAgain) {
    Related("种子", {"A", "B"});
    Completions("A", {"A1"});
    Completions("B", {"B1"});
    Completions("A1", {"r1", "r2"});
    Completions("B1", {"r3"});
    AutoMine("种子", MiningMode::LevelTwo);
    ASSERT_EQ(Keywords(kMiningList), (Strings{"r1", "r2", "r3"}));

    Related("新", {"N"});
    Related("N", {"r2", "n1"});
    AutoMine("新", MiningMode::Broad);
    EXPECT_EQ(Rows(kFirstWorkList), (Table{{"1", "N"}}));
    EXPECT_TRUE(Rows(kSecondWorkList).empty());
    EXPECT_EQ(Rows(kMiningList), Numbered({"r2", "n1"})) << "r2 is new to the emptied list";
    EXPECT_EQ(state.mining.rowCounter, 2);
    EXPECT_TRUE(IndexInStep());
}

TEST_F(AutoMiningTest, TheLongTailModeWithoutADepthKeepsTheListsAndAsksForOne) {
    for (const ControlId list : {kFirstWorkList, kMiningList, kSecondWorkList})
        ui.AddListRow(list, {"1", Gbk("旧")});
    state.mining.rowCounter = 1;
    server.ForgetRequests();
    AutoMine("种子", MiningMode::LongTailWithoutDepth);

    for (const ControlId list : {kFirstWorkList, kMiningList, kSecondWorkList})
        EXPECT_EQ(Keywords(list), Strings{"旧"}) << list.name;
    EXPECT_EQ(state.mining.rowCounter, 1);
    EXPECT_TRUE(server.RecentRequests().empty());
    EXPECT_EQ(MessageTexts(), (Strings{std::string(texts::kChooseDepth)}));
    EXPECT_FALSE(state.runs.IsGoing(RunKind::AutoMining));
}

TEST_F(AutoMiningTest, ASeedWithoutRelatedWordsEndsAtOnceWithTheCompletion) {
    Related("种子", {});
    AutoMine("种子", MiningMode::Broad);
    EXPECT_EQ(ui.ListRowCount(kFirstWorkList), 0);
    EXPECT_EQ(ui.ListRowCount(kMiningList), 0);
    EXPECT_EQ(AskedAbout(kRelatedPath), (Strings{"种子"}));
    ExpectCompletion(std::string(texts::kAutoMiningDone));
}

TEST_F(AutoMiningTest, ClosingTheWindowEndsTheRunAtItsNextStepWithoutAMessage) {
    BroadData();
    // Closing MainWindow asks every run to stop; here as soon as A's request has gone out.
    ui.RunWhen([&] { return Received(kRelatedPath, "A"); }, [&] { state.runs.StopAll(); });
    AutoMine("种子", MiningMode::Broad);

    EXPECT_EQ(AskedAbout(kRelatedPath), (Strings{"种子", "A"}));
    EXPECT_EQ(Keywords(kMiningList), (Strings{"a1", "共同", "a2"}));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(state.runs.IsGoing(RunKind::AutoMining));
}

TEST_F(AutoMiningTest, StopFetchingDataDoesNotStopAMiningRun) {
    BroadData();
    ui.RunWhen([&] { return Received(kRelatedPath, "A"); }, [&] { Choose(kStopFetchMenu); });
    AutoMine("种子", MiningMode::Broad);
    EXPECT_EQ(Keywords(kMiningList), (Strings{"a1", "共同", "a2", "Ins风", "ins风", "c1", "c2"}));
    ExpectCompletion(std::string(texts::kAutoMiningDone));
}

// Signed in, but the session ends once the first work word's words are in: the rows gathered
// stay, the other work words give nothing, and the run ends with the sign-in line once.
TEST_F(AutoMiningTest, ARunRefusedForWantOfASessionEndsWithTheSignInLine) {
    BroadData();
    ui.RunWhen([&] { return state.mining.listed.Size() > 0; }, [&] { server.SignOutEveryone(); });
    AutoMine("种子", MiningMode::Broad);
    EXPECT_EQ(Keywords(kMiningList), (Strings{"a1", "共同", "a2"}));
    EXPECT_EQ(MessageTexts(), (Strings{std::string(notice_texts::kSignIn)}));
}

// A page token that would add fields of its own to the body: the back office is never asked, the
// completions of the seed still come, and the run ends with the line that says why.
TEST_F(AutoMiningTest, ATokenUnfitToBeSentIsNeverSentAndIsToldAtTheEnd) {
    Related("种子", {"A"});
    Completions("种子", {"种子1"});
    Completions("A", {"A1"});
    state.platform.loginToken = "tok&sla=html";
    for (const MiningMode mode : {MiningMode::Broad, MiningMode::LevelOne}) {
        AutoMine("种子", mode);
        EXPECT_TRUE(AskedAbout(kRelatedPath).empty());
    }
    EXPECT_EQ(MessageTexts(), Strings(2, std::string(notice_texts::kBackOfficeValueInvalid)));
}

class AutoMiningSignedOutTest : public MiningTest {};

TEST_F(AutoMiningSignedOutTest, WithoutSigningInEveryModeEndsWithTheSignInLineOverEmptyLists) {
    Related("种子", {"A"});
    Completions("A", {"A1"});
    for (const MiningMode mode : {MiningMode::Broad, MiningMode::LevelOne, MiningMode::LevelTwo}) {
        AutoMine("种子", mode);
        EXPECT_EQ(ui.ListRowCount(kMiningList), 0);
        EXPECT_EQ(ui.ListRowCount(kFirstWorkList), 0);
    }
    EXPECT_EQ(MessageTexts(), Strings(3, std::string(notice_texts::kSignIn)));
}

TEST_F(AutoMiningTest, ARunThatGathersNothingBecauseAServiceFailedSaysSo) {
    Related("种子", {"A"});
    Related("A", {"a1"});
    Completions("A", {"A1"});
    const struct {
        const char* path;
        MiningMode mode;
        std::string_view line;
    } cases[] = {
        {kRelatedPath, MiningMode::Broad, notice_texts::kBackOfficeUnreachable},
        {kSuggestPath, MiningMode::LevelOne, texts::kSuggestUnreachable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.SetFault(c.path, sim::Fault::Reset());
        AutoMine("种子", c.mode);
        server.ClearFaults();
        EXPECT_EQ(ui.ListRowCount(kMiningList), 0);
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(GbkToUtf8(ui.Messages().back().text), c.line);
    }
}

} // namespace
} // namespace dalmiro::test
