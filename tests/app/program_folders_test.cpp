#include "app/program_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <stdlib.h>

namespace dalmiro {
namespace {

// Sets (or, given nothing, removes) an environment variable for the test's time.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* earlier = getenv(name))
            earlier_ = earlier;
        Set(value);
    }
    ~ScopedVariable() { Set(earlier_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> earlier_;
};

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
#endif

} // namespace
} // namespace dalmiro
