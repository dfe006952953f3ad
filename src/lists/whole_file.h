#pragma once
// Files read and written whole. A write never leaves a half-written file: the content goes to a
// new temporary file beside the target, created exclusively under a name that cannot be guessed
// and written through its descriptor (never reopened by its name, which another could have
// swapped for a link by then). The content reaches the disk before the temporary file takes the
// target's place in one rename, so the target holds either its earlier content or the whole new
// one, also after a power cut. A read takes regular files only, and at most a given size.
#include "util/text.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace dalmiro {

// Writes what `write` puts into the stream as the whole content of the file at `path` (local
// file-system encoding), creating it or replacing an earlier one (whose permissions the new
// content keeps). False, with the target as it was and no temporary file left, when the folder
// is missing or refuses new files, the target is a folder or a read-only file, or a write fails.
bool WriteFileWhole(const std::string& path, const std::function<void(std::ostream&)>& write);

// The same for content that a writer puts into a file by its name (a library that opens the file
// itself): `write` fills the file at the name it is given and says whether it succeeded. Where the
// system allows, the name leads to the temporary file open for the write itself, not to whatever
// its folder entry holds by then. A temporary name found holding another file (a link swapped in
// while the content was written) fails the write, its link's target untouched.
bool WriteFileWholeThrough(const std::string& path,
                           const std::function<bool(const std::string& temporary)>& write);

enum class FileRead { Whole, Cut, NotARegularFile, Unreadable };

struct FileStart {
    FileRead outcome = FileRead::Unreadable;
    Bytes bytes;
};

// The regular file at `path` (or the one a link there leads to) read from its start: Whole with
// all its bytes when it holds at most `limit` of them, Cut with its first `limit` bytes when it
// holds more. A folder, a named pipe or a device (/dev/zero) is NotARegularFile, refused without
// being read or waited for; a missing file or a read error is Unreadable (no bytes either way).
FileStart ReadFileStart(const std::string& path, std::size_t limit);

} // namespace dalmiro
