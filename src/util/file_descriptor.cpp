/*
 * Owns a file descriptor and wraps the file calls made with it, once over the Windows C runtime
 * and once over POSIX. FileDescriptor closes what it holds when destroyed and hands it over on a
 * move, leaving -1 behind. The free functions create a file only under a name not yet taken, write
 * every byte, read what is there, flush to disk and check that a name still leads to an open file.
 * On Windows several of them do nothing and report success.
 */
#include "util/file_descriptor.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dalmiro {

FileDescriptor::~FileDescriptor() {
    // -1 marks an empty holder; a failed close is ignored.
    if (fd_ >= 0) {
#ifdef _WIN32
        _close(fd_);
#else
        close(fd_);
#endif
    }
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // `gone` takes the old descriptor and closes it as the block ends, while this object takes
        // other's. A move to itself changes nothing.
        FileDescriptor gone(std::exchange(fd_, std::exchange(other.fd_, -1)));
    }
    return *this;
}

#ifdef _WIN32

NewFile CreateNewFile(const std::string& path) {
    int fd = -1;
    // _O_EXCL fails with EEXIST when the name exists, which maps to NameTaken. _O_NOINHERIT keeps
    // the descriptor from child processes.
    const errno_t error =
        _sopen_s(&fd, path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                 _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error == 0)
        return {FileDescriptor(fd), NewFileOutcome::Created};
    return {FileDescriptor(),
            error == EEXIST ? NewFileOutcome::NameTaken : NewFileOutcome::Refused};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // _write takes an unsigned count and returns an int, so at most 2^30 bytes go per call; 3
        // GiB needs at least three calls.
        const unsigned chunk =
            bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
        const int written = _write(fd, bytes.data(), chunk);
        // A return of 0 is taken as failure too, so the loop cannot spin on it.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncToDisk(int fd) {
    return _commit(fd) == 0;
}

// No mode bits are set here; success is reported.
bool SetPermissions(int, std::filesystem::perms) {
    return true;
}

bool NamesOpenFile(const std::string&, int) {
    return true; // an open file's name can be neither removed nor replaced
}

std::string NameOfOpenFile(int, const std::string& path) {
    return path;
}

void SyncFolder(const std::string&) {}

OpenedFile OpenRegularFile(const std::string& path) {
    struct _stat64 status {};
    if (_stat64(path.c_str(), &status) != 0)
        return {FileDescriptor(), FileOpening::Unreadable};
    // Anything but a regular file is refused before it is opened.
    if ((status.st_mode & _S_IFMT) != _S_IFREG)
        return {FileDescriptor(), FileOpening::NotARegularFile};
    int fd = -1;
    if (_sopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0)
        return {FileDescriptor(), FileOpening::Unreadable};
    return {FileDescriptor(fd), FileOpening::Opened};
}

long long ReadSome(int fd, char* into, std::size_t size) {
    return _read(fd, into, size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size));
}

#else

NewFile CreateNewFile(const std::string& path) {
    // O_EXCL with O_CREAT also refuses a link under the name, even one whose target is missing.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // The mode 0666 given to open is narrowed by the process umask.
    if (fd >= 0)
        return {FileDescriptor(fd), NewFileOutcome::Created};
    return {FileDescriptor(),
            errno == EEXIST ? NewFileOutcome::NameTaken : NewFileOutcome::Refused};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        // A write broken by a signal is tried again, and a short write moves on past the bytes it
        // wrote.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncToDisk(int fd) {
    return fsync(fd) == 0;
}

bool SetPermissions(int fd, std::filesystem::perms perms) {
    // Only the permission, setuid, setgid and sticky bits reach fchmod.
    return fchmod(fd, static_cast<mode_t>(perms) & 07777) == 0;
}

bool NamesOpenFile(const std::string& path, int fd) {
    struct stat named {};
    struct stat open {};
    // lstat does not follow links, so a symbolic link at the name fails S_ISREG. The same device
    // and inode mean the name still leads to the open file.
    return lstat(path.c_str(), &named) == 0 && fstat(fd, &open) == 0 && S_ISREG(named.st_mode) &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::string NameOfOpenFile(int fd, const std::string& path) {
    // The descriptor's entry under /proc leads to the open file itself, not to a name.
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    struct stat reached {};
    struct stat open {};
    // Without /proc, or when its entry reaches another file, the given path is returned.
    if (stat(name.c_str(), &reached) == 0 && fstat(fd, &open) == 0 &&
        reached.st_dev == open.st_dev && reached.st_ino == open.st_ino)
        return name;
    return path;
}

void SyncFolder(const std::string& folder) {
    // Syncing the folder makes its entries, such as a newly created name, durable; failures are
    // ignored.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

OpenedFile OpenRegularFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return {FileDescriptor(), FileOpening::Unreadable};
    if (!S_ISREG(status.st_mode))
        return {FileDescriptor(), FileOpening::NotARegularFile};
    // Not blocking, in case a named pipe took the name since: an open pipe with no writer would
    // wait for one forever.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file)
        return {FileDescriptor(), FileOpening::Unreadable};
    // The name may have changed since the first stat, so the opened file itself is checked again.
    if (fstat(file.Get(), &status) != 0)
        return {FileDescriptor(), FileOpening::Unreadable};
    if (!S_ISREG(status.st_mode))
        return {FileDescriptor(), FileOpening::NotARegularFile};
    return {std::move(file), FileOpening::Opened};
}

long long ReadSome(int fd, char* into, std::size_t size) {
    for (;;) {
        const ssize_t got = read(fd, into, size);
        // Only EINTR repeats the read; 0 at the end of the file and -1 on any other error are
        // returned.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

#endif

} // namespace dalmiro
