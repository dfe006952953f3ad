#include "app/program_folders.h"

#include "support/scoped_variable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;

#ifndef _WIN32
TEST(UserDataFolder, FollowsTheXdgBaseDirectoryRules) {
    const struct {
        const char* name;
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string folder;
    } cases[] = {
        {"XDG_DATA_HOME", "/data/home", "/home/me", "/data/home/dalmiro"},
        {"no XDG_DATA_HOME", std::nullopt, "/home/me", "/home/me/.local/share/dalmiro"},
        {"an empty XDG_DATA_HOME", "", "/home/me", "/home/me/.local/share/dalmiro"},
        {"a relative XDG_DATA_HOME is ignored", "data", "/home/me",
         "/home/me/.local/share/dalmiro"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.folder);
        EXPECT_EQ(OwnProgramFolders().userData, c.folder);
    }
}

// The history and the keyword exports' fallback share the one folder; the variable moves the
// history alone.
TEST(HistoryFilePath, IsInTheUsersDataFolderUnlessTheVariableNamesAFile) {
    const ScopedVariable dataHome("XDG_DATA_HOME", "/data/home");
    const struct {
        std::optional<std::string> variable;
        std::string file;
    } cases[] = {
        {std::nullopt, "/data/home/dalmiro/history.sqlite3"},
        {"", "/data/home/dalmiro/history.sqlite3"},
        {"/tmp/elsewhere.sqlite3", "/tmp/elsewhere.sqlite3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(not set)"));
        const ScopedVariable variable("DALMIRO_HISTORY_FILE", c.variable);
        EXPECT_EQ(HistoryFilePath(), c.file);
        EXPECT_EQ(OwnProgramFolders().userData, "/data/home/dalmiro");
    }
}

// An installed program's folder takes no keyword files even where the user could write there
// (root can write /usr/bin): they go to the data folder. A folder of the program's own stays the
// first choice. The data folder, made here when the history has not made it yet, is the
// merchant's alone all the same, the folders above it included.
TEST(KeywordFileFolder, NeverChoosesAFolderOfTheSystemsPrograms) {
    std::string pattern = (fs::temp_directory_path() / "dalmiro-folders-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path temporary = pattern;
    const std::string own = (temporary / "program").string();
    const std::string userData = (temporary / "data" / "dalmiro").string();
    fs::create_directory(own);
    const struct {
        std::string program;
        std::string chosen;
    } cases[] = {
        {"/usr/bin", userData},
        {"/usr/local/bin", userData},
        {"/usr/bin/", userData},
        {"/bin",
         userData}, // a link to /usr/bin where /usr is merged, a folder of its own elsewhere
        {own, own},
    };
    const mode_t earlier = umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(KeywordFileFolder({.program = c.program, .userData = userData}), c.chosen);
    }
    umask(earlier);
    for (const fs::path& made : {temporary / "data", fs::path(userData)}) {
        struct stat status {};
        ASSERT_EQ(stat(made.c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
    }
    fs::remove_all(temporary);
}
#endif

} // namespace
} // namespace dalmiro
