#include "lists/whole_file.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <system_error>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Creates a new, empty file beside the target under a name no other file has, and returns that
// name; empty when the folder refuses. The file is created exclusively, so no earlier file (or a
// link planted under the name) is ever written through.
std::string CreateTemporaryBeside(const fs::path& target) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = "." + target.filename().string() + "." + std::to_string(random()) +
                                 std::to_string(random()) + ".tmp";
        const std::string path = (target.parent_path() / name).string();
        if (std::FILE* file = std::fopen(path.c_str(), "wbx")) {
            std::fclose(file);
            return path;
        }
        std::error_code error;
        if (!fs::exists(path, error))
            return {}; // not a name clash: the folder refuses new files
    }
    return {};
}

bool IsReadOnly(fs::perms perms) {
    return (perms & fs::perms::owner_write) == fs::perms::none;
}

} // namespace

bool WriteFileWholeThrough(const std::string& path,
                           const std::function<bool(const std::string& temporary)>& write) {
    try {
        const fs::path target = fs::absolute(fs::path(path));
        std::error_code error;
        const fs::file_status existing = fs::status(target, error);
        const bool replaces = fs::exists(existing);
        // A read-only file is not replaced behind its owner's back, although the folder would
        // allow the rename.
        if (replaces && (!fs::is_regular_file(existing) || IsReadOnly(existing.permissions())))
            return false;

        const std::string temporary = CreateTemporaryBeside(target);
        if (temporary.empty())
            return false;
        bool written = false;
        try {
            written = write(temporary);
        } catch (const std::exception&) {
            written = false; // no memory for the content: the temporary file goes below
        }
        if (written && replaces)
            fs::permissions(temporary, existing.permissions(), error);
        if (written)
            fs::rename(temporary, target, error);
        if (!written || error) {
            fs::remove(temporary, error);
            return false;
        }
        return true;
    } catch (const std::exception&) {
        return false; // a path the file system cannot name, or no memory for the content
    }
}

bool WriteFileWhole(const std::string& path, const std::function<void(std::ostream&)>& write) {
    return WriteFileWholeThrough(path, [&](const std::string& temporary) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        write(out);
        out.flush();
        return static_cast<bool>(out);
    });
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return std::nullopt;
    Bytes bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

} // namespace dalmiro
