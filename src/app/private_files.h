#pragma once
// Folders and files that only the merchant may read: the keyword history records keywords,
// campaigns and bids, which other users of the computer have no business seeing. On Linux a
// folder the program makes is 0700 and a file 0600, whatever the umask; on Windows the user's
// data folder is the user's own already, and these only create what is missing. Never throws.
#include <string>

namespace dalmiro {

// Creates the folder and every missing folder above it, each readable by its owner alone (as
// the XDG base directory rules ask of the data folders). Folders that exist keep their modes:
// they may be shared ones the merchant made. True when the folder exists afterwards.
bool CreatePrivateFolders(const std::string& folder);

// Creates the file empty, readable and writable by its owner alone, when it does not exist; a
// file that exists loses every permission of its group and of others. Only by name, never by
// opening it: closing a descriptor of a database file would drop the locks another connection
// of this process holds on it.
void MakeFilePrivate(const std::string& file);

// The same for a file that exists; a missing file stays missing.
void TightenFileModes(const std::string& file);

} // namespace dalmiro
