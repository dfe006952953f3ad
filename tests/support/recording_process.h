#pragma once
// A Process for tests: records every restart and quit and ends nothing, so a test can fire the
// restart and quit commands and go on.
#include "app/process.h"

#include <vector>

namespace dalmiro::test {

class RecordingProcess final : public Process {
  public:
    bool Restart(int delaySeconds) override {
        restarts_.push_back(delaySeconds);
        return restartAnswer_;
    }
    void Quit() override { ++quits_; }

    // What Restart answers: true (the default) as if the restart had been set going and the
    // process had ended, false as if it could not be.
    void SetRestartAnswer(bool answer) { restartAnswer_ = answer; }

    // The delay of each restart asked for, in order.
    const std::vector<int>& Restarts() const { return restarts_; }
    int Quits() const { return quits_; }

  private:
    std::vector<int> restarts_;
    int quits_ = 0;
    bool restartAnswer_ = true;
};

} // namespace dalmiro::test
