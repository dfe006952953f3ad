// The process seam: the restart behind it, run for real with a stand-in program and an end that
// returns; and the recording stand-in other tests use.
#include "app/process.h"

#include "support/recording_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

// Marks the end of what the stand-in program writes.
constexpr std::string_view kEndLine = "end\n";

// A directory holding a stand-in program that writes its arguments, one a line, then kEndLine,
// into a named pipe the test reads.
class RestartProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dalmiro process XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        program_ = root_ / "stand in";
        pipe_ = root_ / "arguments";
        ASSERT_EQ(mkfifo(pipe_.c_str(), 0600), 0);
        std::ofstream script(program_);
        script << "#!/bin/sh\n"
               << "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; printf 'end\\n'; } > '"
               << pipe_.string() << "'\n";
        script.close();
        fs::permissions(program_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(root_); }

    RestartSystem StandIn(fs::path program) {
        return {.programPath = [program] { return program.string(); },
                .endProcess = [this] { ++ends_; }};
    }

    // Blocks until the stand-in has written everything, or no writer came for a minute.
    std::optional<std::string> ReadArguments() const {
        const int fd = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return std::nullopt;
        std::string received;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!received.ends_with(kEndLine) && std::chrono::steady_clock::now() < deadline) {
            pollfd waiting{.fd = fd, .events = POLLIN, .revents = 0};
            if (poll(&waiting, 1, 1000) <= 0)
                continue;
            char buffer[256];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0)
                received.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 && (waiting.revents & POLLHUP) != 0 && !received.empty())
                break; // the writer left without the end line
        }
        close(fd);
        if (!received.ends_with(kEndLine))
            return std::nullopt;
        received.resize(received.size() - kEndLine.size());
        return received;
    }

    fs::path root_;
    fs::path program_;
    fs::path pipe_;
    int ends_ = 0;
};

TEST_F(RestartProcessTest, StartsTheProgramWithItsOptionsThenEndsTheProcess) {
    EXPECT_TRUE(RestartProcess({"--simulator", "a b", ""}, 0, StandIn(program_)));
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(ReadArguments(), "--simulator\na b\n\n");
}

TEST_F(RestartProcessTest, WithoutAProgramToStartItEndsNothing) {
    struct Case {
        const char* what;
        fs::path program;
    };
    const Case cases[] = {
        {"path unknown", ""},
        {"no such file", root_ / "gone"},
        {"a directory", root_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(RestartProcess({}, 1, StandIn(c.program)));
    }
    EXPECT_EQ(ends_, 0);
}

TEST(RecordingProcess, RecordsEachCallAndAnswersAsTold) {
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
