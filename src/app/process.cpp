/*
 * Builds the real RestartSystem from ExecutablePath and TerminateOwnProcess, and restarts in three
 * checked steps: find the program, launch the restart script, then end the process.
 */
#include "app/process.h"

#include "app/executable_path.h"
#include "app/restart.h"
#include "app/terminate_process.h"

#include <filesystem>
#include <system_error>

namespace dalmiro {

RestartSystem OwnRestartSystem() {
    return {.programPath = ExecutablePath, .endProcess = [] { TerminateOwnProcess(); }};
}

bool RestartProcess(const std::vector<std::string>& arguments, int delaySeconds,
                    const RestartSystem& system) {
    const std::string program = system.programPath ? system.programPath() : std::string();
    std::error_code error;
    // An empty or missing path, or a directory, stops the restart before any script is written.
    if (program.empty() || !std::filesystem::is_regular_file(program, error))
        return false;
    if (LaunchRestartScript(program, arguments, delaySeconds).empty())
        return false;
    if (system.endProcess)
        system.endProcess();
    return true;
}

} // namespace dalmiro
