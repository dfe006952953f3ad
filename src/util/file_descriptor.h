#pragma once
// Files by their descriptor: the operating system's calls behind the files the program writes
// whole and the files it imports, in one place. POSIX, with a Windows branch through its C
// runtime (where a file's name cannot be swapped while it is open, and folders need no flush).
// Paths are in the local file-system encoding. Never throws.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace dalmiro {

// An open file's descriptor, closed when it goes; none (-1) when empty.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

enum class NewFileOutcome { Created, NameTaken, Refused };

struct NewFile {
    FileDescriptor file; // open for writing when created
    NewFileOutcome outcome = NewFileOutcome::Refused;
};

// Creates the file at `path` for writing, exclusively: whatever already has the name (a file, a
// folder, a link, even one pointing nowhere) makes it NameTaken, and nothing is written through
// it. The new file gets the usual mode of new files (read and write for all, less the umask).
NewFile CreateNewFile(const std::string& path);

// Writes all the bytes; false when the file takes fewer (a full disk, a write error).
bool WriteAll(int fd, std::string_view bytes);

// Whether what was written to the file has reached the disk (so that it survives a power cut).
bool SyncToDisk(int fd);

// Gives the open file these permissions (nothing on Windows).
bool SetPermissions(int fd, std::filesystem::perms perms);

// Whether `path` still names the very file open as `fd`, not a link or another file put under the
// name since it was opened.
bool NamesOpenFile(const std::string& path, int fd);

// A name under which a library that opens files by name reaches the file open as `fd` itself,
// whatever its folder entry holds by then ("/proc/self/fd/N" where the system has one); `path`
// where it has none.
std::string NameOfOpenFile(int fd, const std::string& path);

// Flushes the folder's entries to the disk, so that a file just renamed into it keeps its name
// after a power cut; does nothing where folders cannot be flushed.
void SyncFolder(const std::string& folder);

enum class FileOpening { Opened, NotARegularFile, Unreadable };

struct OpenedFile {
    FileDescriptor file; // open for reading when opened
    FileOpening outcome = FileOpening::Unreadable;
};

// Opens a regular file (or a link to one) for reading. Anything else (a folder, a named pipe, a
// device such as /dev/zero) is NotARegularFile and is refused without waiting for it: its type is
// looked at before it is opened, and the opening itself never blocks. Unreadable: missing, or
// not ours to read.
OpenedFile OpenRegularFile(const std::string& path);

// Reads up to `size` bytes into `into`: the count read, 0 at the end of the file, -1 on an error.
long long ReadSome(int fd, char* into, std::size_t size);

} // namespace dalmiro
