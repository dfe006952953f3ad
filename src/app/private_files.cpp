#include "app/private_files.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dalmiro {

namespace fs = std::filesystem;

bool CreatePrivateFolders(const std::string& folder) {
    if (folder.empty())
        return false;
    std::error_code error;
    try {
#ifdef _WIN32
        fs::create_directories(folder, error);
#else
        // The missing folders, deepest first; each is made with its mode, never widened later.
        std::vector<fs::path> missing;
        for (fs::path path = fs::path(folder).lexically_normal();
             !path.empty() && !fs::exists(path, error); path = path.parent_path()) {
            missing.push_back(path);
            if (path == path.parent_path())
                break;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            // The umask can only take bits away from 0700; another program making the same
            // folder meanwhile is fine.
            if (::mkdir(it->c_str(), S_IRWXU) != 0 && errno != EEXIST)
                return false;
        }
#endif
        return fs::is_directory(folder, error);
    } catch (const std::exception&) {
        return false;
    }
}

void MakeFilePrivate(const std::string& file) {
#ifndef _WIN32
    // Exclusive creation: a file that appeared meanwhile is tightened instead.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        ::close(descriptor);
        return;
    }
#endif
    TightenFileModes(file);
}

void TightenFileModes(const std::string& file) {
#ifndef _WIN32
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && status.st_uid == ::geteuid())
        ::chmod(file.c_str(), status.st_mode & S_IRWXU);
#else
    (void)file;
#endif
}

} // namespace dalmiro
