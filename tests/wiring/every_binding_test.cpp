// Every binding of the program's table, fired through the in-memory windows with the recording
// process: once where it has something to work on (signed in on the substitute back office,
// choices made, every list filled, rows selected, files to read) and once in an empty program.
// None may crash or end the test binary, each must end the runs it started, and what it tells the
// merchant is at most one short line.
#include "support/app_harness.h"
#include "support/back_office_fixture.h"
#include "support/fake_clock.h"
#include "support/scoped_event_pump.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <stdlib.h>

namespace dalmiro::test {
namespace {

namespace fs = std::filesystem;
namespace mining_columns = main_window::mining_columns;

struct Firing {
    std::size_t binding; // index into EventBindings()
    bool working;        // in a program with something to work on, or an empty one
};

void PrintTo(const Firing& firing, std::ostream* out) {
    *out << EventBindings()[firing.binding].handlerName
         << (firing.working ? " with work" : " when empty");
}

std::vector<Firing> EveryFiring() {
    std::vector<Firing> firings;
    for (std::size_t i = 0; i < EventBindings().size(); ++i) {
        firings.push_back({i, true});
        firings.push_back({i, false});
    }
    return firings;
}

std::size_t Characters(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// One short line: some text, no line break, no more than a short sentence.
void ExpectOneShortLine(const Text& gbk) {
    const std::string text = GbkToUtf8(gbk);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_LE(Characters(text), 80u) << text;
}

class EveryBindingTest : public BackOfficeTest, public ::testing::WithParamInterface<Firing> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dalmiro bindings XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The keyword exports write here, not beside the test binary.
        ctx.folders = {.program = folder_.string(), .userData = (folder_ / "data").string()};
        if (GetParam().working)
            GiveEveryCommandWork();
        else
            LeaveEverythingEmpty();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void GiveEveryCommandWork() {
        OpenRanking(0, 0);
        ASSERT_FALSE(RankRows().empty());
        ui.SelectListRows(kRankList, {0});
        ui.SetText(kSeedBox, Gbk("连衣裙"));
        ui.SetText(kRegionText, Gbk("浙江省杭州市\r\n江苏省南京市\r\n浙江省宁波市"));
        for (const char* word : {"连衣裙", "雪纺连衣裙", "碎花连衣裙"}) {
            std::vector<Text> row(mining_columns::kCount);
            row[mining_columns::kNumber] = std::to_string(ui.ListRowCount(kMiningList) + 1);
            row[mining_columns::kKeyword] = Gbk(word);
            ui.AddListRow(kMiningList, row);
        }
        ui.SelectListRows(kMiningList, {0, 2});
        ui.AddListRow(kRegionList, {"1", Gbk("浙江"), "2"});
        ui.SelectListRows(kRegionList, {0});
        ui.SetClipboardText(Gbk("连衣裙\r\n半身裙"));
        // A keyword file to import, and a place to export to.
        const fs::path keywords = folder_ / "keywords.txt";
        std::ofstream(keywords, std::ios::binary) << Gbk("夏季连衣裙\r\n长袖连衣裙\r\n");
        ui.ScriptFileAnswer(keywords.string());
        ui.ScriptFileAnswer((folder_ / "export.xls").string());
    }

    void LeaveEverythingEmpty() {
        // The ranking window open, without its creation's command (it would ask for a choice).
        ui.SetEventSink({});
        ui.OpenWindow(WindowId::Analysis);
        DispatchUiEvents(ui, ctx);
    }

    // Pauses take no time, and events run while requests wait, as in the program.
    ScopedClock clock_{std::make_shared<FakeClock>()};
    ScopedEventPump pump_{[this] { ui.ProcessPendingEvents(); }};
    fs::path folder_;
};

TEST_P(EveryBindingTest, RunsWithoutHarmAndSaysAtMostOneShortLine) {
    const EventBinding& binding = EventBindings()[GetParam().binding];
    const EventArgs args{.row = GetParam().working ? 0 : -1, .column = 1};
    const std::size_t messages = ui.Messages().size();
    const std::size_t tips = ui.BalloonTips().size();

    if (binding.event == EventKind::Closed) {
        ASSERT_TRUE(ui.IsWindowOpen(binding.window));
        ui.CloseWindow(binding.window); // as the merchant closes it
    } else {
        EXPECT_TRUE(ui.Fire(binding.window, binding.source, binding.event, args));
    }
    ui.RunAllQueued();

    EXPECT_TRUE(state.runs.Going().empty()) << "a run outlived its command";
    const auto shown = ui.Messages();
    EXPECT_LE(shown.size(), messages + 1);
    // "使用说明" shows the help box: several lines by design, no message about the command.
    const bool showsHelp = binding.handlerName == "OnHelpMenu";
    for (std::size_t i = messages; i < shown.size(); ++i) {
        if (!showsHelp)
            ExpectOneShortLine(shown[i].text);
        EXPECT_FALSE(shown[i].caption.empty());
    }
    const auto shownTips = ui.BalloonTips();
    for (std::size_t i = tips; i < shownTips.size(); ++i)
        ExpectOneShortLine(shownTips[i].text);
    // Only closing MainWindow ends the program, and a restart only when the menu asks for it.
    const bool closesTheProgram =
        binding.event == EventKind::Closed && binding.window == WindowId::Main;
    if (!closesTheProgram && ui.IsWindowOpen(WindowId::Main)) {
        EXPECT_EQ(process.Quits(), 0);
    }
    EXPECT_LE(process.Restarts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bindings, EveryBindingTest, ::testing::ValuesIn(EveryFiring()),
                         [](const ::testing::TestParamInfo<Firing>& info) {
                             return std::string(EventBindings()[info.param.binding].handlerName) +
                                    (info.param.working ? "WithWork" : "WhenEmpty");
                         });

} // namespace
} // namespace dalmiro::test
