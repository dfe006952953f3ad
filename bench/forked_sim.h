#pragma once
// The substitute services in a child process of their own, so that the benchmark's process CPU
// time is the program's alone (the server's worker threads would otherwise count with it). Made
// before the QApplication and before any thread starts; the child stops when this object goes.
#include "sim/sim_server.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace dalmiro::bench {

class ForkedSim {
  public:
    // `prepare` sets the child's data before it listens.
    explicit ForkedSim(const std::function<void(sim::SimServer&)>& prepare) {
        int urlPipe[2];
        int stopPipe[2];
        if (pipe(urlPipe) != 0 || pipe(stopPipe) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(urlPipe[0]);
            close(stopPipe[1]);
            {
                sim::SimServer server;
                prepare(server);
                const std::string url = server.Start() ? server.BaseUrl() + "\n" : "\n";
                (void)!write(urlPipe[1], url.data(), url.size());
                close(urlPipe[1]);
                char byte;
                while (read(stopPipe[0], &byte, 1) > 0) {
                }
            }
            _exit(0);
        }
        close(urlPipe[1]);
        close(stopPipe[0]);
        stop_ = stopPipe[1];
        char byte;
        while (read(urlPipe[0], &byte, 1) == 1 && byte != '\n')
            baseUrl_ += byte;
        close(urlPipe[0]);
    }
    ~ForkedSim() {
        if (stop_ >= 0)
            close(stop_); // the child reads the end of the pipe and stops
        if (child_ > 0)
            waitpid(child_, nullptr, 0);
    }
    ForkedSim(const ForkedSim&) = delete;
    ForkedSim& operator=(const ForkedSim&) = delete;

    // "http://127.0.0.1:PORT"; empty when the child could not start its server.
    const std::string& BaseUrl() const { return baseUrl_; }

  private:
    pid_t child_ = -1;
    int stop_ = -1;
    std::string baseUrl_;
};

} // namespace dalmiro::bench
