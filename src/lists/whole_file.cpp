#include "lists/whole_file.h"

#include "util/file_descriptor.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>
#include <random>
#include <streambuf>
#include <system_error>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

struct TemporaryFile {
    std::string path;
    FileDescriptor file;
};

// Creates a new, empty file beside the target under a name no other file has, open for writing;
// no file when the folder refuses. The file is created exclusively, so no earlier file (or a link
// planted under the name) is ever written through, and its name cannot be guessed beforehand.
TemporaryFile CreateTemporaryBeside(const fs::path& target) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = "." + target.filename().string() + "." + std::to_string(random()) +
                                 std::to_string(random()) + ".tmp";
        const std::string path = (target.parent_path() / name).string();
        NewFile created = CreateNewFile(path);
        if (created.outcome == NewFileOutcome::Created)
            return {path, std::move(created.file)};
        if (created.outcome == NewFileOutcome::Refused)
            return {}; // not a name clash: the folder refuses new files
    }
    return {};
}

bool IsReadOnly(fs::perms perms) {
    return (perms & fs::perms::owner_write) == fs::perms::none;
}

// Writes the file whole: `write` fills the temporary file open as the descriptor it is given
// (whose name it is given too) and says whether it succeeded. The content reaches the disk before
// the temporary file takes the target's place, and only while the temporary name still holds the
// very file written: a link or another file swapped in under it fails the write instead.
bool WriteWholeThroughDescriptor(
    const std::string& path, const std::function<bool(int fd, const std::string& name)>& write) {
    try {
        const fs::path target = fs::absolute(fs::path(path));
        std::error_code error;
        const fs::file_status existing = fs::status(target, error);
        const bool replaces = fs::exists(existing);
        // A read-only file is not replaced behind its owner's back, although the folder would
        // allow the rename.
        if (replaces && (!fs::is_regular_file(existing) || IsReadOnly(existing.permissions())))
            return false;

        TemporaryFile temporary = CreateTemporaryBeside(target);
        if (!temporary.file)
            return false;
        const int fd = temporary.file.Get();
        bool written = false;
        try {
            written = write(fd, temporary.path);
        } catch (const std::exception&) {
            written = false; // no memory for the content: the temporary file goes below
        }
        if (written && replaces)
            SetPermissions(fd, existing.permissions());
        written = written && SyncToDisk(fd) && NamesOpenFile(temporary.path, fd);
        temporary.file = FileDescriptor(); // closed first: Windows renames no open file
        if (written)
            fs::rename(temporary.path, target, error);
        if (!written || error) {
            fs::remove(temporary.path, error); // a link under the name goes, not its target
            return false;
        }
        SyncFolder(target.parent_path().string());
        return true;
    } catch (const std::exception&) {
        return false; // a path the file system cannot name, or no memory for the content
    }
}

// A stream's buffer that writes to a file descriptor.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

  protected:
    int_type overflow(int_type c) override {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        if (count <= epptr() - pptr()) {
            std::copy(bytes, bytes + count, pptr());
            pbump(static_cast<int>(count));
            return count;
        }
        if (!Drain() || !WriteAll(fd_, std::string_view(bytes, static_cast<std::size_t>(count))))
            return 0;
        return count;
    }
    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_, buffer_ + sizeof buffer_);
        return pending.empty() || WriteAll(fd_, pending);
    }

    int fd_;
    char buffer_[1 << 16];
};

} // namespace

bool WriteFileWholeThrough(const std::string& path,
                           const std::function<bool(const std::string& temporary)>& write) {
    return WriteWholeThroughDescriptor(
        path, [&](int fd, const std::string& name) { return write(NameOfOpenFile(fd, name)); });
}

bool WriteFileWhole(const std::string& path, const std::function<void(std::ostream&)>& write) {
    return WriteWholeThroughDescriptor(path, [&](int fd, const std::string&) {
        DescriptorOutput buffer(fd);
        std::ostream out(&buffer);
        write(out);
        out.flush();
        return static_cast<bool>(out);
    });
}

FileStart ReadFileStart(const std::string& path, std::size_t limit) {
    OpenedFile opened = OpenRegularFile(path);
    if (opened.outcome == FileOpening::NotARegularFile)
        return {FileRead::NotARegularFile, {}};
    if (opened.outcome != FileOpening::Opened)
        return {FileRead::Unreadable, {}};
    FileStart start{FileRead::Whole, {}};
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        const std::size_t size = start.bytes.size();
        const std::size_t wanted = std::min(kChunk, limit - size);
        if (wanted == 0) {
            char beyond = 0; // one byte more tells a file longer than the limit
            const long long got = ReadSome(opened.file.Get(), &beyond, 1);
            if (got < 0)
                return {FileRead::Unreadable, {}};
            if (got > 0)
                start.outcome = FileRead::Cut;
            return start;
        }
        start.bytes.resize(size + wanted);
        const long long got = ReadSome(opened.file.Get(), start.bytes.data() + size, wanted);
        if (got < 0)
            return {FileRead::Unreadable, {}};
        start.bytes.resize(size + static_cast<std::size_t>(got));
        if (got == 0)
            return start;
    }
}

} // namespace dalmiro
