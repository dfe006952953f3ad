#pragma once
// The rows a run has ready for a list, appended together: at once when the list was last written
// a while ago, otherwise once that while has passed (or when the run flushes them). Against
// services that answer within a millisecond, appending after every request would have the list
// laid out and repainted hundreds of times a second, which costs far more than the requests;
// against slow ones every batch still shows as soon as it comes. Only when rows show is timed:
// which rows, and in which order, never depends on it.
#include "app/control_id.h"
#include "app/ui.h"

#include <chrono>
#include <vector>

namespace dalmiro {

class ListFeed {
  public:
    // How long rows may wait for the next append.
    static constexpr std::chrono::milliseconds kInterval{100};

    ListFeed(Ui& ui, ControlId list) : ui_(ui), list_(list) {}
    ListFeed(const ListFeed&) = delete;
    ListFeed& operator=(const ListFeed&) = delete;
    // Appends what is still waiting.
    ~ListFeed() { Flush(); }

    // Takes rows for the end of the list, after those given before.
    void Add(std::vector<std::vector<Text>> rows);
    // Appends every waiting row now.
    void Flush();

  private:
    using SteadyClock = std::chrono::steady_clock;

    Ui& ui_;
    ControlId list_;
    std::vector<std::vector<Text>> waiting_;
    SteadyClock::time_point lastAppend_{}; // long ago: the first rows show at once
};

} // namespace dalmiro
