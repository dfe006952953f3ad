#include "history/journal_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dalmiro {
namespace {

// A journal being made carries this before the prefix's own name, so JournalPaths never finds it
// before it is locked.
constexpr std::string_view kMaking = ".making-";

// A part of a journal's name no other journal of this or another program has: the process, the
// time and a count.
std::string UniquePart() {
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) +
           "-" + std::to_string(getpid()) + "-" + std::to_string(count++);
}

// Takes the lock without waiting; false when another open file holds it.
bool Lock(int fd) {
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// The name a journal of `prefix` has while it is being made.
std::string MakingPrefix(const std::string& prefix) {
    const std::filesystem::path path(prefix);
    return (path.parent_path() / (std::string(kMaking) + path.filename().string())).string();
}

} // namespace

JournalFile::JournalFile(JournalFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
      mapped_(std::exchange(other.mapped_, nullptr)), size_(std::exchange(other.size_, 0)),
      written_(std::exchange(other.written_, 0)) {}

JournalFile& JournalFile::operator=(JournalFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        mapped_ = std::exchange(other.mapped_, nullptr);
        size_ = std::exchange(other.size_, 0);
        written_ = std::exchange(other.written_, 0);
    }
    return *this;
}

JournalFile::~JournalFile() {
    Close();
}

void JournalFile::Close() {
    if (mapped_ != nullptr)
        ::munmap(mapped_, size_);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    mapped_ = nullptr;
    size_ = written_ = 0;
}

JournalFile JournalFile::Create(const std::string& prefix, std::size_t size) {
    const std::string unique = UniquePart();
    const std::string wanted = prefix + unique;
    const std::string making = MakingPrefix(prefix) + unique;
    const int fd = ::open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    JournalFile file(fd, wanted);
    // The blocks are reserved now: writing through the mapping into a file the disk has no room
    // for would kill the program.
    const int reserved = size == 0 ? EINVAL : posix_fallocate(fd, 0, static_cast<off_t>(size));
    void* mapped = reserved == 0 ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                 : MAP_FAILED;
    if (mapped != MAP_FAILED) {
        file.mapped_ = static_cast<char*>(mapped);
        file.size_ = size;
    }
    if (reserved != 0 || mapped == MAP_FAILED || !Lock(fd) ||
        ::rename(making.c_str(), file.path_.c_str()) != 0) {
        if (reserved != 0)
            errno = reserved;
        const int error = errno;
        ::unlink(making.c_str());
        errno = error;
        return {};
    }
    return file;
}

std::optional<JournalFile> JournalFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    return JournalFile(fd, path);
}

std::optional<JournalFile> JournalFile::Claim(const std::string& path) {
    std::optional<JournalFile> file = Open(path);
    if (!file || !Lock(file->fd_))
        return std::nullopt;
    const int fd = file->fd_;
    // Its owner may have deleted it between our open and our lock: then there is nothing to take.
    struct stat opened {};
    struct stat named {};
    if (fstat(fd, &opened) != 0 || ::stat(path.c_str(), &named) != 0 ||
        opened.st_ino != named.st_ino || opened.st_dev != named.st_dev)
        return std::nullopt;
    return file;
}

bool JournalFile::Append(std::string_view line) {
    if (mapped_ == nullptr || line.empty() || !Fits(line.size()))
        return false;
    std::memcpy(mapped_ + written_, line.data(), line.size() - 1);
    // The newline only after the rest of the line, in the order a reader sees them too.
    std::atomic_thread_fence(std::memory_order_release);
    mapped_[written_ + line.size() - 1] = line.back();
    written_ += line.size();
    return true;
}

std::optional<std::string> JournalFile::ReadAll() const {
    if (mapped_ != nullptr)
        return std::string(mapped_, written_);
    struct stat status {};
    if (fd_ < 0 || fstat(fd_, &status) != 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

bool JournalFile::Remove() {
    const bool removed = fd_ >= 0 && ::unlink(path_.c_str()) == 0;
    Close();
    return removed;
}

std::vector<std::string> JournalPaths(const std::string& prefix) {
    const std::filesystem::path pattern(prefix);
    const std::string start = pattern.filename().string();
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path folder =
        pattern.has_parent_path() ? pattern.parent_path() : std::filesystem::path(".");
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > start.size() && name.compare(0, start.size(), start) == 0)
            paths.push_back(it->path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void RemoveUnfinishedJournals(const std::string& prefix) {
    for (const std::string& path : JournalPaths(MakingPrefix(prefix)))
        if (std::optional<JournalFile> unfinished = JournalFile::Claim(path))
            unfinished->Remove();
}

} // namespace dalmiro
