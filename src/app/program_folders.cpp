#include "app/program_folders.h"

#include "app/executable_path.h"
#include "app/private_files.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Whether a new file can be created in the folder: creates one exclusively and removes it. Asking
// for permission bits instead would be wrong for root, for access lists, and for Windows folders
// that refuse writes without showing it in their attributes.
bool CanCreateFilesIn(const std::string& folder) {
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    try {
        const std::string probe =
            (fs::path(folder) / (".dalmiro-probe-" + std::to_string(std::random_device{}())))
                .string();
        std::FILE* file = std::fopen(probe.c_str(), "wbx");
        if (file == nullptr)
            return false;
        std::fclose(file);
        fs::remove(probe, error);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the folder is one where the system keeps its installed programs (/usr/bin and its
// kind). Keyword files never go there, even for a user who may write in it (root): they would lie
// among the system's programs, unknown to the package manager.
bool IsSystemProgramFolder(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return false;
#else
    static constexpr std::string_view kSystemFolders[] = {
        "/usr/bin", "/usr/sbin", "/usr/local/bin", "/usr/local/sbin", "/usr/games", "/bin", "/sbin",
    };
    std::error_code error;
    // Through links (/bin is /usr/bin on most systems) and without a trailing separator.
    fs::path path = fs::weakly_canonical(folder, error);
    if (error)
        path = fs::path(folder).lexically_normal();
    if (!path.has_filename())
        path = path.parent_path();
    for (const std::string_view system : kSystemFolders) {
        if (path == fs::path(system))
            return true;
    }
    return false;
#endif
}

} // namespace

std::string UserDataFolder() {
    try {
#ifdef _WIN32
        const std::string appData = Environment("APPDATA");
        if (!appData.empty())
            return (fs::path(appData) / "Dalmiro").string();
#else
        // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
        const std::string dataHome = Environment("XDG_DATA_HOME");
        if (!dataHome.empty() && fs::path(dataHome).is_absolute())
            return (fs::path(dataHome) / "dalmiro").string();
        const std::string home = Environment("HOME");
        if (!home.empty())
            return (fs::path(home) / ".local" / "share" / "dalmiro").string();
#endif
    } catch (const std::exception&) {
    }
    return {};
}

std::string HistoryFilePath() {
    if (std::string file = Environment("DALMIRO_HISTORY_FILE"); !file.empty())
        return file;
    const std::string folder = UserDataFolder();
    return folder.empty() ? std::string() : (fs::path(folder) / "history.sqlite3").string();
}

ProgramFolders OwnProgramFolders() {
    return {.program = ProgramDirectory(), .userData = UserDataFolder()};
}

std::string KeywordFileFolder(const ProgramFolders& folders) {
    if (!IsSystemProgramFolder(folders.program) && CanCreateFilesIn(folders.program))
        return folders.program;
    if (!folders.userData.empty()) {
        CreatePrivateFolders(folders.userData);
        if (CanCreateFilesIn(folders.userData))
            return folders.userData;
    }
    return folders.program.empty() ? folders.userData : folders.program;
}

} // namespace dalmiro
