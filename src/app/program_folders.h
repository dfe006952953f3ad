#pragma once
// Where the program keeps the files it writes without asking for a name. The keyword history lives
// in the user's data directory for the program. The keyword exports go to the directory of the
// executable when files can be created there, otherwise to the user's data directory, created
// when missing: a program installed where its user may not write (a system folder, a read-only
// medium) thus still saves its exports. An installed program (/usr/bin) always saves them in the
// user's data directory, root's included. Operating-system specific; never throws.
#include <string>

namespace dalmiro {

struct ProgramFolders {
    std::string program;  // the executable's directory, without a trailing separator
    std::string userData; // the user's data directory for the program
};

// The user's data directory for the program (local file-system encoding, no trailing separator):
// on Linux $XDG_DATA_HOME/dalmiro when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/dalmiro; on Windows %APPDATA%\Dalmiro. Empty when the environment does not
// tell. Not created here.
std::string UserDataFolder();

// The keyword history's file: DALMIRO_HISTORY_FILE when set and not empty (tests, pictures), else
// history.sqlite3 in UserDataFolder(); empty when neither is known.
std::string HistoryFilePath();

// The running program's folders: ProgramDirectory() and UserDataFolder(). Either is empty when
// unknown.
ProgramFolders OwnProgramFolders();

// The folder for the keyword files (local file-system encoding, no trailing separator): the
// program's directory when a file can be created in it and it is not one of the system's program
// folders (/usr/bin and its kind, where an installed program lives), else the user's data
// directory, created when missing, readable by the merchant alone (it also holds the history).
// When neither works, the program's directory (or the data directory when that is unknown), so
// that the write that follows fails and names the file; empty when both are unknown.
std::string KeywordFileFolder(const ProgramFolders& folders);

} // namespace dalmiro
