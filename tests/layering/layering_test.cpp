// The layers of the source tree, checked on the files themselves: every "folder/..." include
// follows an arrow of allowed_includes.txt, only gui/ and main.cpp include Qt, and control names
// are written only in the two controls headers.
#include "source_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace dalmiro::test {
namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which
// ProjectTable reports as not found.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The project's arrow table, read from the source tree on each run. Every parse error is its own
// failure, while the rows that did parse are still returned, so the include check still runs.
ArrowTable ProjectTable() {
    std::vector<std::string> errors;
    const std::string text = ReadText(DALMIRO_SOURCE_DIR "/tests/layering/allowed_includes.txt");
    EXPECT_FALSE(text.empty()) << "allowed_includes.txt not found";
    ArrowTable table = ParseArrowTable(text, errors);
    for (const std::string& error : errors)
        ADD_FAILURE() << "allowed_includes.txt " << error;
    return table;
}

// The files under src and sim. An empty list would let the check find nothing wrong, so an empty
// read fails at once.
TEST(Layering, EveryIncludeFollowsAnAllowedArrow) {
    const std::vector<SourceFile> files = ReadSources(DALMIRO_SOURCE_DIR, {"src", "sim"});
    ASSERT_FALSE(files.empty());
    for (const std::string& wrong : WrongIncludes(ProjectTable(), files))
        ADD_FAILURE() << wrong;
}

// Only src is read here, so sim's files are not checked for control names.
TEST(Layering, ControlNamesAreWrittenOnlyInTheControlsHeaders) {
    for (const std::string& stray : StrayControlNames(ReadSources(DALMIRO_SOURCE_DIR, {"src"})))
        ADD_FAILURE() << "a control name outside app/*_controls.h: " << stray;
}

// Each type name that a header under src defines at a line's start, with its brace on that line,
// must come from one header only.
TEST(Layering, EveryTypeNameIsDefinedByOneHeader) {
    for (const std::string& twice : TypesDefinedTwice(ReadSources(DALMIRO_SOURCE_DIR, {"src"})))
        ADD_FAILURE() << twice;
}

// The checks themselves, on small made-up files: each catches what it is meant to and nothing
// else.
TEST(Layering, WrongArrowsAreNamedWithFileIncludeAndArrow) {
    std::vector<std::string> errors;
    // A small table like the project's. util may use nothing, main.cpp may use every folder
    // through * but must still name Qt, and a # starts a comment.
    const ArrowTable table = ParseArrowTable("util:\n"
                                             "client: util # comment\n"
                                             "app: client util\n"
                                             "campaign_tab: app client\n"
                                             "gui: app Qt\n"
                                             "main.cpp: * Qt\n"
                                             "sim: util\n",
                                             errors);
    ASSERT_TRUE(errors.empty());
    // Each made-up file must give exactly one message, word for word, or no message at all.
    const struct {
        SourceFile file;
        std::string wrong; // empty: allowed
    } cases[] = {
        {{"src/app/layout.cpp", "#include \"app/layout.h\"\n#include \"client/hosts.h\"\n"}, ""},
        {{"src/app/layout.cpp", "#include \"util/text.h\"\n#include \"campaign_tab/run_log.h\"\n"},
         "src/app/layout.cpp: #include \"campaign_tab/run_log.h\" -- app may not use "
         "campaign_tab (it may use: client util)"},
        {{"src/campaign_tab/x.cpp", "  #  include \"ranking_window/update_bid.h\"\n"},
         "src/campaign_tab/x.cpp: #  include \"ranking_window/update_bid.h\" -- campaign_tab "
         "may not use ranking_window (it may use: app client)"},
        {{"src/util/text.cpp", "#include <QString>\n#include <string>\n"},
         "src/util/text.cpp: #include <QString> -- util may not use Qt (it may use: nothing)"},
        {{"src/gui/qt_ui.cpp", "#include <QWidget>\n#include \"app/ui.h\"\n"}, ""},
        {{"src/main.cpp", "#include \"wiring/bindings.h\"\n#include \"sim/sim_server.h\"\n"}, ""},
        {{"sim/router.cpp", "#include \"faults.h\"\n#include \"util/text.h\"\n"}, ""},
        {{"sim/router.cpp", "#include \"client/reply_patterns.h\"\n"},
         "sim/router.cpp: #include \"client/reply_patterns.h\" -- sim may not use client (it "
         "may use: util)"},
        {{"src/newfolder/x.cpp", "#include \"util/text.h\"\n"},
         "src/newfolder/x.cpp: the layer newfolder has no row in the table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.path + "\n" + c.file.text);
        const std::vector<std::string> wrong = WrongIncludes(table, {c.file});
        if (c.wrong.empty()) {
            // The message is built only when the expectation fails, that is when wrong is not
            // empty, so front() is never taken on an empty vector.
            EXPECT_TRUE(wrong.empty()) << wrong.front();
        } else {
            EXPECT_EQ(wrong, std::vector<std::string>{c.wrong});
        }
    }
}

TEST(Layering, MalformedTableLinesAreReported) {
    std::vector<std::string> errors;
    // The first text line lacks a colon, "util:" is a valid row with nothing allowed, and "util:
    // net" names util a second time; the first util row is kept.
    ParseArrowTable("app client\nutil:\nutil: net\n", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"line 1: expected \"folder: folders\"",
                                                "line 3: util named twice"}));
}

TEST(Layering, TypeNamesDefinedInTwoHeadersAreNamedWithBothFiles) {
    // Only the two braced definitions of Figures in headers make a repeat. Runs is defined by one
    // header only, Other's brace is on a later line, the .cpp is no header, and the indented
    // struct is not at a line's start.
    const std::vector<SourceFile> files = {
        {"src/a/figures.h", "struct Figures {\n    int x;\n};\nclass Runs;\n"},
        {"src/b/figures.h", "struct Figures {\n    double y;\n};\n"},
        {"src/b/runs.h", "class Runs final : public Base {\n};\nstruct Other\n{\n};\n"},
        {"src/b/runs.cpp", "struct Figures {\n};\n"}, // a source file's own types stay local
        {"src/c/nested.h", "    struct Figures {\n    };\n"}, // a member type is another name
    };
    EXPECT_EQ(TypesDefinedTwice(files),
              std::vector<std::string>{"Figures is defined in src/a/figures.h src/b/figures.h"});
}

// Stray means a quote followed at once by a control-name prefix, outside the two controls headers.
// A name in a comment without quotes, or a quoted caption that starts otherwise, is not stray.
TEST(Layering, OnlyQuotedControlNamesOutsideTheHeadersAreStray) {
    const struct {
        SourceFile file;
        bool stray;
    } cases[] = {
        {{"src/ranking_window/x.cpp", "ui.GetText({kWindow, \"超级列表框1\"});"}, true},
        {{"src/main_window/x.cpp", "ui.LoadUrl({kMain, \"超文本浏览框1\"}, url);"}, true},
        {{"src/app/layout.cpp", "{.name = \"透明标签1\", .kind = ControlKind::Label},"}, true},
        {{"src/app/main_window_controls.h", "inline constexpr ControlId k{kWindow, \"按钮1\"};"},
         false},
        {{"src/app/ranking_window_controls.h", "inline constexpr ControlId k{kWindow, \"标签1\"};"},
         false},
        {{"src/app/layout.cpp", "// the city button (按钮1) of the region tab"}, false},
        {{"src/app/layout.cpp", "{.caption = \"关键词：\"}, {.caption = \"推广计划：\"}"}, false},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> stray = StrayControlNames({c.file});
        EXPECT_EQ(stray.size(), c.stray ? 1u : 0u) << c.file.path << ": " << c.file.text;
        // stray is indexed only if it is not empty. Each text is one line, so its message must
        // start with the path and ":1:".
        if (c.stray && !stray.empty()) {
            EXPECT_EQ(stray[0].substr(0, c.file.path.size() + 3), c.file.path + ":1:");
        }
    }
}

} // namespace
} // namespace dalmiro::test
