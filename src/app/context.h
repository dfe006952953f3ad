#pragma once
// What every handler receives: the control operations, the program state, the process (restart
// and quit) and the addresses. The HTTP layer is net/http.h's free functions.
#include "app/process.h"
#include "app/program_folders.h"
#include "app/program_state.h"
#include "app/ui.h"
#include "net/hosts.h"

namespace dalmiro {

struct AppContext {
    Ui& ui;
    ProgramState& state;
    // The program's own process in the running program (gui/), a recording stand-in in tests.
    Process& process;
    Hosts hosts;
    // Where the keyword exports write (app/program_folders.h); tests name folders of their own.
    ProgramFolders folders = OwnProgramFolders();
};

} // namespace dalmiro
