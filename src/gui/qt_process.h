#pragma once
// The program's own process behind the process seam (app/process.h): quitting ends Qt's message
// loop, and a restart starts the program again with the options it was started with and ends
// this process at once.
#include "app/process.h"

#include <string>
#include <vector>

namespace dalmiro {

class QtProcess final : public Process {
  public:
    // `startArguments`: the command-line options the program was started with (without the
    // program name), given again to the restarted program.
    explicit QtProcess(std::vector<std::string> startArguments);

    bool Restart(int delaySeconds) override;
    void Quit() override;

  private:
    std::vector<std::string> startArguments_;
};

} // namespace dalmiro
