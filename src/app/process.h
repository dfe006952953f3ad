#pragma once
// The process seam: restarting and quitting the program go through this interface, which the
// handlers reach from the context ("程序重启", and MainWindow's closing). The program's own
// implementation lives beside the message loop, which Quit ends (gui/qt_process.h, made in
// main.cpp); tests use a recording stand-in (tests/support/recording_process.h), so they fire
// every command without ending the test binary.
#include <functional>
#include <string>
#include <vector>

namespace dalmiro {

class Process {
  public:
    virtual ~Process() = default;
    // Starts the program again with the options it was started with after `delaySeconds` (less
    // than 1 means 1) and ends this process. Returns false, and the program keeps running, when
    // the restart could not be set going; on success it does not return.
    virtual bool Restart(int delaySeconds) = 0;
    // Ends the message loop: the program ends once the command that asked has returned.
    virtual void Quit() = 0;
};

// What a restart takes from the system: where the program is, and how this process ends. A test
// names a stand-in program and an end that returns.
struct RestartSystem {
    // The program's absolute path; empty when it cannot be told.
    std::function<std::string()> programPath;
    // Ends this process at once; the real one does not return.
    std::function<void()> endProcess;
};

// The running program's path and the immediate end of its process.
RestartSystem OwnRestartSystem();

// The restart behind Process::Restart, without the message loop: checks that the program is a
// file, starts the restart script with `arguments` (app/restart.h), then ends the process.
// Returns false and ends nothing when the program cannot be found or the script cannot be
// written or started; returns true only when the end of the process returned.
bool RestartProcess(const std::vector<std::string>& arguments, int delaySeconds,
                    const RestartSystem& system = OwnRestartSystem());

} // namespace dalmiro
