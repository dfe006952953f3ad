// The process seam: the restart behind it, run for real with a stand-in program and an end that
// returns; and the recording stand-in other tests use.
#include "app/process.h"

#include "stand_in_program.h"
#include "support/recording_process.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

class RestartProcessTest : public ::testing::Test {
  protected:
    RestartSystem StandIn(fs::path program) {
        return {.programPath = [program] { return program.string(); },
                .endProcess = [this] { ++ends_; }};
    }

    test::StandInProgram standIn_;
    int ends_ = 0;
};

TEST_F(RestartProcessTest, StartsTheProgramWithItsOptionsThenEndsTheProcess) {
    // Each option reaches the program as one argument, written one per line: "a b" stays whole and
    // the empty option stays as an empty line.
    EXPECT_TRUE(RestartProcess({"--simulator", "a b", ""}, 0, StandIn(standIn_.Program())));
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(standIn_.ReadArguments(), "--simulator\na b\n\n");
}

TEST_F(RestartProcessTest, WithoutAProgramToStartItEndsNothing) {
    struct Case {
        const char* what;
        fs::path program;
    };
    const Case cases[] = {
        {"path unknown", ""},
        {"no such file", standIn_.Root() / "gone"},
        {"a directory", standIn_.Root()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty path, a missing file and a directory each make RestartProcess return false, and
        // endProcess is not called.
        EXPECT_FALSE(RestartProcess({}, 1, StandIn(c.program)));
    }
    EXPECT_EQ(ends_, 0);
}

TEST(RecordingProcess, RecordsEachCallAndAnswersAsTold) {
    // RecordingProcess answers true until told otherwise, records each Restart argument in order,
    // and counts Quit calls.
    test::RecordingProcess process;
    Process& seam = process;
    EXPECT_TRUE(seam.Restart(1));
    process.SetRestartAnswer(false);
    EXPECT_FALSE(seam.Restart(3));
    seam.Quit();
    EXPECT_EQ(process.Restarts(), (std::vector<int>{1, 3}));
    EXPECT_EQ(process.Quits(), 1);
}

} // namespace
} // namespace dalmiro
