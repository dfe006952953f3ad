#pragma once
// A stand-in for the program in a private directory whose path holds spaces: run, it writes its
// arguments, one a line, and an end line into a named pipe, which the test reads as it comes.
// Waits are on the pipe and on the file system's own notices, never on sleeps; their limits only
// keep a broken build from hanging.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dalmiro::test {

class StandInProgram {
  public:
    StandInProgram() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "dalmiro stand in XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary directory";
            return;
        }
        root_ = pattern;
        fs::create_directory(root_ / "my programs");
        program_ = root_ / "my programs" / "stand in";
        pipe_ = root_ / "arguments";
        EXPECT_EQ(mkfifo(pipe_.c_str(), 0600), 0);
        std::ofstream script(program_);
        script << "#!/bin/sh\n"
               << "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; printf '" << kEnd
               << "\\n'; } > '" << pipe_.string() << "'\n";
        script.close();
        fs::permissions(program_, fs::perms::owner_all);
    }
    ~StandInProgram() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    StandInProgram(const StandInProgram&) = delete;
    StandInProgram& operator=(const StandInProgram&) = delete;

    const std::filesystem::path& Program() const { return program_; }
    const std::filesystem::path& Root() const { return root_; }

    // The arguments the stand-in was started with, one a line; empty when it did not run within
    // a minute or left without its end line.
    std::optional<std::string> ReadArguments() const {
        const int fd = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return std::nullopt;
        std::string received;
        const std::string end = std::string(kEnd) + "\n";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!received.ends_with(end) && std::chrono::steady_clock::now() < deadline) {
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
        if (!received.ends_with(end))
            return std::nullopt;
        received.resize(received.size() - end.size());
        return received;
    }

    // Waits until the file is gone (deleted or moved away); false when it is still there after a
    // minute.
    static bool WaitUntilGone(const std::filesystem::path& file) {
        const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd < 0)
            return false;
        const bool watching = inotify_add_watch(fd, file.parent_path().c_str(),
                                                IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF) >= 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // Looked at after the watch is set, so that a removal just before it is not missed.
        while (watching && std::filesystem::exists(file) &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd waiting{.fd = fd, .events = POLLIN, .revents = 0};
            if (poll(&waiting, 1, 1000) > 0) {
                char events[4096];
                while (read(fd, events, sizeof events) > 0) {
                }
            }
        }
        close(fd);
        return !std::filesystem::exists(file);
    }

  private:
    static constexpr std::string_view kEnd = "stand-in-end";

    std::filesystem::path root_;
    std::filesystem::path program_;
    std::filesystem::path pipe_;
};

} // namespace dalmiro::test
