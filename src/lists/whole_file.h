#pragma once
// Files read and written whole. A write never leaves a half-written file: the content goes to a
// new temporary file beside the target, which then takes the target's place in one rename, so
// the target holds either its earlier content or the whole new one.
#include "util/text.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace dalmiro {

// Writes what `write` puts into the stream as the whole content of the file at `path` (local
// file-system encoding), creating it or replacing an earlier one (whose permissions the new
// content keeps). False, with the target as it was and no temporary file left, when the folder
// is missing or refuses new files, the target is a folder or a read-only file, or a write fails.
bool WriteFileWhole(const std::string& path, const std::function<void(std::ostream&)>& write);

// The same for content that a writer puts into a file by its name (a library that opens the file
// itself): `write` fills the temporary file at the path it is given and says whether it succeeded.
bool WriteFileWholeThrough(const std::string& path,
                           const std::function<bool(const std::string& temporary)>& write);

// The whole file, or nothing when it cannot be opened or read (missing, a folder, a read error).
std::optional<Bytes> ReadWholeFile(const std::string& path);

} // namespace dalmiro
