#pragma once
// One journal file of the keyword history (history/history_journal.h): created beside the
// database under a name of its own, and held with an exclusive lock (flock) for as long as it is
// open. The system lets the lock go when the program ends in any way, so a journal whose lock
// can be taken was left by a program that is no longer running, and another instance of the
// program never takes one still being written. Nothing here throws.
//
// A journal this program writes has a fixed size, reserved on disk when it is made, and is
// written through a shared mapping of the file: appending a line is a copy into the system's
// cache of the file, with no call into the system, and is in the file even if the program dies
// the next moment. The bytes after the last line are zeros.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

class JournalFile {
  public:
    JournalFile() = default;
    JournalFile(JournalFile&& other) noexcept;
    JournalFile& operator=(JournalFile&& other) noexcept;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    ~JournalFile();

    // A new journal of `size` bytes, named `prefix` and a part of its own; not Ok() when it
    // cannot be made (errno says why). It is locked before it gets a name that JournalPaths finds.
    static JournalFile Create(const std::string& prefix, std::size_t size);
    // The journal at `path`, locked, when no running program holds it; nullopt when one does or
    // it cannot be opened.
    static std::optional<JournalFile> Claim(const std::string& path);
    // The journal at `path`, to read, whoever holds it; nullopt when it cannot be opened.
    static std::optional<JournalFile> Open(const std::string& path);

    bool Ok() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // Whether a journal this store made has room for so many more bytes.
    bool Fits(std::size_t bytes) const { return written_ + bytes <= size_; }
    // Appends a line, which ends with a newline: its newline goes in last, so a line without one
    // is a line the program died writing. False when it does not fit or the journal was not made
    // by Create.
    bool Append(std::string_view line);
    // The journal's bytes (of a journal this store made, the lines written); nullopt when it
    // cannot be read.
    std::optional<std::string> ReadAll() const;
    // Deletes the file, then closes it: its lock is held until it is gone. False when the file
    // could not be deleted (it is closed all the same).
    bool Remove();

  private:
    JournalFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void Close();

    int fd_ = -1;
    std::string path_;
    // The shared mapping of a journal made by Create, its size and the bytes written so far.
    char* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::size_t written_ = 0;
};

// The journals whose names start with `prefix`, oldest name first.
std::vector<std::string> JournalPaths(const std::string& prefix);
// Deletes the journals of `prefix` that a program died making, before they held a row.
void RemoveUnfinishedJournals(const std::string& prefix);

} // namespace dalmiro
