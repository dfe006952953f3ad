#include "support/virtual_x_server.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dalmiro::test {

VirtualXServer::~VirtualXServer() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

std::string VirtualXServer::Start(std::string& error) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return {};
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        error = std::strerror(errno);
        close(ready[0]);
        close(ready[1]);
        return {};
    }
    if (pid_ == 0) {
        // The server ends with the test executable, even when that one dies.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        dup2(ready[1], 3); // -displayfd names this descriptor; dup2 clears its close-on-exec
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // The server writes its display number once it accepts connections, and nothing when it
    // fails (the pipe then closes).
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) {
        error = "Xvfb did not start (is it installed? bash scripts/install-deps)";
        return {};
    }
    return ":" + number;
}

} // namespace dalmiro::test
