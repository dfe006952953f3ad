// The restart script, run for real with a stand-in for the program.
#include "app/restart.h"
#include "app/script_launch.h"
#include "stand_in_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the bytes come back exactly as they were written, line
// ends included.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A requested delay below one second is raised to one: 0, -4 and 1 all give a one-second wait,
// while 5 passes through unchanged. Only the wait line is searched for, so the rest of each script
// does not matter here.
TEST(RestartScript, WaitsAtLeastOneSecond) {
    struct Case {
        int requested;
        const char* sleep;
        const char* ping;
    };
    const Case cases[] = {
        {0, "sleep 1\n", "-n 1 >nul"},
        {-4, "sleep 1\n", "-n 1 >nul"},
        {1, "sleep 1\n", "-n 1 >nul"},
        {5, "sleep 5\n", "-n 5 >nul"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(RestartShellScript("/p", {}, c.requested).find(c.sleep), std::string::npos);
        EXPECT_NE(RestartBatchScript("C:\\p.exe", {}, c.requested).find(c.ping), std::string::npos);
    }
}

// The whole batch text is compared. Lines end in CR LF and the last line has none. The empty
// quoted title after start keeps the quoted program path from being taken as the window's title,
// and %~f0 is the batch file's own full path, so the script deletes itself.
TEST(RestartScript, BatchFollowsTheFourLineTemplate) {
    EXPECT_EQ(RestartBatchScript("C:\\Program Files\\Dalmiro\\dalmiro.exe", {"--simulator"}, 1),
              "@echo off \r\n@ping 127.0.0.1 -n 1 >nul\r\n"
              "start \"\" \"C:\\Program Files\\Dalmiro\\dalmiro.exe\" \"--simulator\"\r\n"
              "del \"%~f0\"");
}

// Traced: the argument's %20 becomes %%20 so that cmd does not expand it, and each inner double
// quote gets a backslash in front, inside the argument's own quotes.
TEST(RestartScript, BatchKeepsPercentSignsAndQuotesOfAnArgument) {
    const std::string script =
        RestartBatchScript("C:\\d.exe", {"--maker", "http://m.example/?q=%20\"x\""}, 1);
    EXPECT_NE(script.find("start \"\" \"C:\\d.exe\" \"--maker\" "
                          "\"http://m.example/?q=%%20\\\"x\\\"\"\r\n"),
              std::string::npos)
        << script;
}

// Two writes must get two different paths. The file must be owner-only and executable (0700), and
// its text must match byte for byte.
TEST(RestartScript, IsWrittenPrivately) {
    const std::string path = WritePrivateScript("echo private\n", ".sh");
    ASSERT_FALSE(path.empty());
    const std::string other = WritePrivateScript("echo other\n", ".sh");
    EXPECT_NE(path, other);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ReadFile(path), "echo private\n");
    fs::remove(path);
    fs::remove(other);
}

// Each awkward argument (a space, single and double quotes, a dollar sign, an empty string) must
// reach the program as a line of its own, unchanged. The empty one gives the blank line before the
// last newline.
TEST(RestartRun, StartsTheProgramWithItsOptionsAndDeletesItself) {
    test::StandInProgram standIn;
    const std::vector<std::string> args{"--maker", "http://m.example/a b", "it's \"quoted\" $HOME",
                                        ""};
    const std::string script = LaunchRestartScript(standIn.Program().string(), args, 0);
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(standIn.ReadArguments(), "--maker\nhttp://m.example/a b\nit's \"quoted\" $HOME\n\n");
    // The script deletes itself before it starts the program.
    EXPECT_FALSE(fs::exists(script));
}

TEST(RestartRun, AMissingProgramStartsNothingAndLeavesNoScript) {
    test::StandInProgram standIn;
    // The launch itself succeeds; the script still removes itself when starting the program fails.
    const std::string script = LaunchRestartScript((standIn.Root() / "gone").string(), {}, 1);
    ASSERT_FALSE(script.empty());
    EXPECT_TRUE(test::StandInProgram::WaitUntilGone(script));
}

} // namespace
} // namespace dalmiro
