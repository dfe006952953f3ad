// The result list's own commands through the binding table: "导入关键词", "清空数据",
// "去除包含关键词", "复制关键词", "停止获取数据  " and the popup menu, and how every command that
// changes the result list is refused while a mining run goes.
#include "mining_fixture.h"

#include "app/notice_texts.h"
#include "lists/list_texts.h"
#include "mining_tab/mining_texts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace dalmiro::test {
namespace {

namespace texts = mining_texts;
using Strings = std::vector<std::string>;
using Table = std::vector<std::vector<std::string>>;

// A file in a directory of its own, removed with the test.
class TempFiles {
  public:
    // mkdtemp replaces the six X's of the writable array with a unique suffix and creates that
    // directory, so every fixture works in a directory no other test shares.
    TempFiles() {
        char pattern[] = "/tmp/dalmiro-mining-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    // Removes the directory and every file written into it, so the files vanish with the fixture.
    ~TempFiles() { std::filesystem::remove_all(dir_); }
    // Creates or overwrites the file in binary mode, so "\r\n" line ends and zero bytes reach the
    // disk exactly as given, and returns the full path to hand to the import dialog.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Builds a path without creating anything, for cases about missing files; with an empty name
    // it names the directory itself, which is how the "not a file" case is made.
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

class MiningListTest : public MiningTest {
  protected:
    // The answer is scripted before the click because the click is what opens the file dialog;
    // std::nullopt is the cancel, as the dialog test uses it.
    void Import(const std::optional<std::string>& path) {
        ui.ScriptFileAnswer(path);
        Click(kImportKeywordsButton);
    }
    // Destroyed with each test, so every test starts with an empty directory.
    TempFiles files;
};

TEST_F(MiningListTest, AnImportReadsTheFileLineByLineIntoNumberedRows) {
    const struct {
        const char* name;
        std::string bytes;
        Strings keywords; // GBK bytes, as the file holds them
    } cases[] = {
        {"GBK, CR LF", Gbk("连衣裙\r\n半身裙\r\n"), {Gbk("连衣裙"), Gbk("半身裙")}},
        // The line ends of a spreadsheet's "Unicode text": UTF-16LE with its mark.
        {"UTF-16LE",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\xDE\x8F\r\0\n\0",
                     14),
         {"a", Gbk("连")}},
        {"an empty line in between", "a\n\nb", {"a", "b"}},
        {"a zero byte ends the file", std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {"the last line without a break", "a\r\nb", {"a", "b"}},
    };
    // Each case starts over a one-row list and clears the list afterwards, so one case's rows
    // never leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old row appears in no expected table, which proves an import replaces the list
        // instead of appending to it.
        List({"旧的"});
        Import(files.Write("keywords.txt", c.bytes));
        std::vector<std::vector<Text>> expected;
        // Rows are numbered from 1 in file order: two keywords give "1" and "2", with every other
        // column left empty.
        for (std::size_t i = 0; i < c.keywords.size(); ++i) {
            std::vector<Text> row(columns::kCount);
            row[columns::kNumber] = std::to_string(i + 1);
            row[columns::kKeyword] = c.keywords[i];
            expected.push_back(row);
        }
        EXPECT_EQ(ui.ListRows(kMiningList), expected);
        EXPECT_TRUE(IndexInStep());
        ui.ListClear(kMiningList);
    }
    // No case, not even the zero byte or the UTF-16 file, may raise a message.
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MiningListTest, TheImportDialogProposesTheFileLastConfirmedAndACancelChangesNothing) {
    const std::string first = files.Write("第一.txt", Gbk("甲\r\n乙\r\n"));
    ui.AddListRow(kFirstWorkList, {"1", "w"});
    // Nonzero counters, so the checks at the end can show that the import leaves them as they
    // were.
    state.mining.rowCounter = 5;
    state.mining.fastRowCounter = 9;
    Import(first);
    ASSERT_EQ(Keywords(kMiningList), (Strings{"甲", "乙"}));

    // The file changes meanwhile; a cancel reads nothing again and clears nothing.
    files.Write("第一.txt", "x\r\n");
    // The file now holds "x", yet the list still shows "甲" and "乙": a cancel neither reads the
    // file nor clears the list.
    Import(std::nullopt);
    EXPECT_EQ(Keywords(kMiningList), (Strings{"甲", "乙"}));

    // Two imports asked two questions: the first proposes no file name, the second proposes the
    // file confirmed first, as GBK bytes, hence GbkToUtf8.
    const auto asked = ui.FileQuestions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].dialog, kImportDialog.name);
    EXPECT_EQ(asked[0].mode, FileDialogMode::Open);
    EXPECT_EQ(asked[0].title, "");
    EXPECT_EQ(asked[0].filter, "");
    EXPECT_EQ(asked[0].defaultFileName, "");
    EXPECT_EQ(GbkToUtf8(asked[1].defaultFileName), first);
    // The work lists and the counters are not the import's.
    EXPECT_EQ(ui.ListRowCount(kFirstWorkList), 1);
    EXPECT_EQ(state.mining.rowCounter, 5);
    EXPECT_EQ(state.mining.fastRowCounter, 9);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MiningListTest, AFileThatCannotBeReadOrHoldsNoKeywordIsNamedAndTheListStays) {
    List({"留下"});
    const struct {
        std::string path;
        std::string_view told;
    } cases[] = {
        {files.Path("没有.txt"), list_texts::kImportUnreadable},
        {files.Path(""), list_texts::kImportNotAFile},
        {files.Write("空.txt", ""), list_texts::kImportNoKeywords},
        {files.Write("空行.txt", "\r\n \r\n\t\n"), list_texts::kImportNoKeywords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Messages are counted before each case, so each failing import must add exactly one
        // message.
        const std::size_t shown = ui.Messages().size();
        Import(c.path);
        EXPECT_EQ(Keywords(kMiningList), (Strings{"留下"}));
        ASSERT_EQ(ui.Messages().size(), shown + 1);
        // The message is the reason followed by the path, for example kImportNoKeywords and then
        // the path of 空.txt; a file of blanks and tabs counts as holding no keyword, just like an
        // empty one.
        EXPECT_EQ(GbkToUtf8(ui.Messages().back().text), std::string(c.told) + c.path);
        EXPECT_EQ(ui.Messages().back().icon, MessageIcon::None);
    }
    EXPECT_TRUE(IndexInStep());
}

TEST_F(MiningListTest, ClearingEmptiesTheThreeListsAndKeepsTheCounters) {
    List({"a", "b"});
    ui.AddListRow(kFirstWorkList, {"1", "w"});
    ui.AddListRow(kSecondWorkList, {"", "v"});
    state.mining.rowCounter = 2;
    state.mining.fastRowCounter = 7;
    state.mining.fastWords = {"a"};
    Choose(kClearMiningMenu);
    // Clearing empties the first work list, the result list and the second work list alike, while
    // rowCounter 2, fastRowCounter 7 and fastWords {"a"} stay.
    for (const ControlId list : {kFirstWorkList, kMiningList, kSecondWorkList})
        EXPECT_EQ(ui.ListRowCount(list), 0) << list.name;
    EXPECT_EQ(state.mining.rowCounter, 2);
    EXPECT_EQ(state.mining.fastRowCounter, 7);
    EXPECT_EQ(state.mining.fastWords, std::vector<Text>{"a"});
    EXPECT_TRUE(IndexInStep());
}

TEST_F(MiningListTest, RemovingDeletesTheRowsContainingTheWordAndKeepsTheOthersNumbers) {
    List({"连衣裙", "衬衫", "半身裙", "T恤"});
    TypeSeed("裙");
    Choose(kRemoveContainingMenu);
    // The kept rows keep their numbers "2" and "4" and are not renumbered; each row has ten cells.
    // Two of four rows is exactly half, not more, so no question is asked.
    EXPECT_EQ(Rows(kMiningList), (Table{{"2", "衬衫", "", "", "", "", "", "", "", ""},
                                        {"4", "T恤", "", "", "", "", "", "", "", ""}}));
    EXPECT_TRUE(IndexInStep());
    EXPECT_TRUE(ui.Messages().empty()) << "half of the list goes without a question";

    // Nothing to remove: nothing changes, nothing is said.
    TypeSeed("外套");
    // "外套" is in no row: the list stays as it is and no message is shown.
    Choose(kRemoveContainingMenu);
    EXPECT_EQ(Keywords(kMiningList), (Strings{"衬衫", "T恤"}));
    EXPECT_TRUE(ui.Messages().empty());
}

// The seed word still in the box after mining is in (nearly) every row: a removal of more than
// half of the list asks once, with the counts, and "否" keeps every row.
TEST_F(MiningListTest, RemovingMoreThanHalfOfTheListAsksFirst) {
    const struct {
        const char* name;
        Strings rows;
        MessageAnswer answer;
        Strings kept;
        const char* question;
    } cases[] = {
        {"every row, yes",
         {"裙", "连衣裙", "半身裙"},
         MessageAnswer::Yes,
         {},
         "将删除 3 行中的 3 行，确定吗？"},
        {"every row, no",
         {"裙", "连衣裙", "半身裙"},
         MessageAnswer::No,
         {"裙", "连衣裙", "半身裙"},
         "将删除 3 行中的 3 行，确定吗？"},
        {"three of five, yes",
         {"连衣裙", "衬衫", "半身裙", "裙", "T恤"},
         MessageAnswer::Yes,
         {"衬衫", "T恤"},
         "将删除 5 行中的 3 行，确定吗？"},
        {"the only row", {"裙"}, MessageAnswer::No, {"裙"}, "将删除 1 行中的 1 行，确定吗？"},
    };
    // The list is cleared and refilled for each case, so the counts in the question come from this
    // case's rows alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ListClear(kMiningList);
        List(c.rows);
        TypeSeed("裙");
        const std::size_t shown = ui.Messages().size();
        // The answer is scripted before the choice because the question comes up while the command
        // runs.
        ui.ScriptMessageAnswer(c.answer);
        Choose(kRemoveContainingMenu);
        EXPECT_EQ(Keywords(kMiningList), c.kept);
        EXPECT_TRUE(IndexInStep());
        ASSERT_EQ(ui.Messages().size(), shown + 1);
        const ShownMessage asked = ui.Messages().back();
        // The question names the total first and the removed count second: for "three of five", 3
        // of 5 rows is more than 2.5, which gives "将删除 5 行中的 3 行". Even a lone row asks, since 1
        // of 1 is more than half.
        EXPECT_EQ(GbkToUtf8(asked.text), c.question);
        EXPECT_EQ(GbkToUtf8(asked.caption), notice_texts::kCaption);
        EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    }
}

TEST_F(MiningListTest, RemovingWithAnEmptyBoxRemovesNothingAndSaysWhatToEnter) {
    List({"a", "", "b"});
    TypeSeed("");
    Choose(kRemoveContainingMenu);
    // The empty row is kept as well: with no word given, nothing is compared at all.
    EXPECT_EQ(Keywords(kMiningList), (Strings{"a", "", "b"}));
    EXPECT_EQ(MessageTexts(), (Strings{std::string(texts::kEnterWordToRemove)}));
}

// With several rows selected, the row clicked last is the one copied.
TEST_F(MiningListTest, CopyingPutsTheClickedSelectedKeywordOnTheClipboard) {
    List({"a", "连衣裙", "c"});
    // All three rows are selected and row 1 is the clicked one, so "连衣裙" is copied rather than "a"
    // or "c".
    ui.SelectListRows(kMiningList, {0, 1, 2}, 1);
    Choose(kCopyMinedKeywordMenu);
    EXPECT_EQ(GbkToUtf8(ui.ClipboardText()), "连衣裙");
    ASSERT_EQ(ui.BalloonTips().size(), 1u);
    EXPECT_EQ(ui.BalloonTips()[0].control, kMiningBalloon.name);
    EXPECT_EQ(GbkToUtf8(ui.BalloonTips()[0].text), texts::kCopied);
    EXPECT_TRUE(ui.Messages().empty());

    // No row selected: the clipboard keeps what it holds, and the merchant learns why.
    ui.SelectListRows(kMiningList, {});
    Choose(kCopyMinedKeywordMenu);
    // The clipboard still holds the earlier copy, and the balloon count stays at 1: the refusal
    // comes as a message, not as a balloon tip.
    EXPECT_EQ(GbkToUtf8(ui.ClipboardText()), "连衣裙");
    EXPECT_EQ(ui.BalloonTips().size(), 1u);
    EXPECT_EQ(MessageTexts(), (Strings{std::string(texts::kPickRowToCopy)}));
}

// The runs themselves are driven in fetch_data_test and keyword_analysis_test; here, what the
// menu asks of each run going.
TEST_F(MiningListTest, StopFetchingDataLetsTheKeywordLoopsGoingFinish) {
    const RunHandle metrics = state.runs.Start(RunKind::Metrics);
    const RunHandle analysis = state.runs.Start(RunKind::Analysis);
    const RunHandle count = state.runs.Start(RunKind::ProvinceCount);
    Choose(kStopFetchMenu);
    // The stop shows in ShouldStop for both keyword loops while StopAsked stays false, and the
    // province count run is not touched at all.
    for (const RunHandle* loop : {&metrics, &analysis}) {
        EXPECT_TRUE(loop->ShouldStop()) << RunName(loop->Kind());
        EXPECT_FALSE(loop->StopAsked()) << RunName(loop->Kind());
    }
    EXPECT_FALSE(count.ShouldStop());
}

TEST_F(MiningListTest, ARightClickPopsUpTheListsMenu) {
    // A right click on row 0 pops up exactly one menu, the list's own.
    ui.Fire(kMiningList, EventKind::ItemRightClicked, {.row = 0});
    ASSERT_EQ(ui.Popups().size(), 1u);
    EXPECT_EQ(ui.Popups()[0].menu, kMiningPopup.caption);
}

// Every command that would write the result list, chosen while a mining run goes: refused with
// the one line that names the run, and the run finishes undisturbed.
TEST_F(MiningListTest, CommandsThatWouldChangeTheListAreRefusedWhileAMiningRunGoes) {
    SignIn();
    // The seed has related words A and B, which lead to a1, a2 and b1, giving the auto run's
    // result; A and B have figures f1 and f2, giving the fast run's result.
    Related("种子", {"A", "B"});
    Related("A", {"a1", "a2"});
    Related("B", {"b1"});
    server.Data().SetSuggestions("种子", {Suggestion("A"), Suggestion("B")});
    Figures("A", {"f1"});
    Figures("B", {"f2"});
    Figures("f1", {});
    Figures("f2", {});

    const struct {
        const char* name;
        std::function<void()> command;
    } nested[] = {
        {"自动淘词", [&] { AutoMine("种子", MiningMode::Broad); }},
        {"极速", [&] { Click(kFastMineButton); }},
        {"清空数据", [&] { Choose(kClearMiningMenu); }},
        {"导入关键词", [&] { Click(kImportKeywordsButton); }},
        {"去除包含关键词", [&] { Choose(kRemoveContainingMenu); }},
    };
    const struct {
        RunKind kind;
        const char* path; // a request the run sends midway
        std::function<void()> start;
        Strings result;
        std::string done;
    } runs[] = {
        {RunKind::AutoMining,
         kRelatedPath,
         [&] { AutoMine("种子", MiningMode::Broad); },
         {"a1", "a2", "b1"},
         std::string(texts::kAutoMiningDone)},
        {RunKind::FastMining,
         kFiguresPath,
         [&] { FastMine("种子"); },
         {"f1", "f2"},
         std::string(texts::kFastMiningDone)},
    };
    // Every run is paired with every command: two runs times five commands make ten cases.
    for (const auto& run : runs) {
        for (const auto& command : nested) {
            SCOPED_TRACE(std::string(RunName(run.kind)) + " / " + command.name);
            ui.ListClear(kMiningList);
            // The list and the listed state are reset, and the server forgets its requests, so
            // Received matches only this case's request for "A".
            state.mining.listed.Clear();
            server.ForgetRequests();
            const std::size_t before = ui.Messages().size();
            bool ran = false;
            // The command fires once the run has sent its midway request for "A", so it lands
            // while the run is still going.
            ui.RunWhen([&] { return Received(run.path, "A"); },
                       [&] {
                           ran = true;
                           command.command();
                       });
            run.start();
            ASSERT_TRUE(ran);
            const Strings said = MessageTexts();
            // Exactly two new messages, in order: the busy line naming the run, then that run's
            // own done line.
            EXPECT_EQ(Strings(said.begin() + static_cast<long>(before), said.end()),
                      (Strings{BusyLineOf(run.kind), run.done}));
            // The run's result is the full list, as if no command had come in.
            EXPECT_EQ(Keywords(kMiningList), run.result);
            EXPECT_TRUE(IndexInStep());
        }
    }
    // Across all ten cases, the refused import never opened a file dialog.
    EXPECT_EQ(ui.FileQuestions().size(), 0u) << "a refused import asks for no file";
}

} // namespace
} // namespace dalmiro::test
