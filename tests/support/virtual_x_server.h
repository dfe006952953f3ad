#pragma once
// A virtual X server (Xvfb) of a test executable's own, for the tests that need the real X
// windowing system rather than Qt's offscreen platform: what the window system does between
// windows (a popup menu closing, focus and activation moving) shows only there. The server picks
// a free display itself, so several test executables can run at once.
#include <string>

#include <sys/types.h>

namespace dalmiro::test {

class VirtualXServer {
  public:
    VirtualXServer() = default;
    ~VirtualXServer();
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // Starts Xvfb with one 1280x800 screen and waits until it takes connections; the display
    // (":N") then, or empty with `error` set when the server could not be started.
    std::string Start(std::string& error);

  private:
    pid_t pid_ = -1;
};

} // namespace dalmiro::test
