#pragma once
// The whole program as the re-entry test drives it: the in-memory windows on the program's binding
// table with the recording process, the substitute services on loopback reached through the real
// HTTP layer, the fake clock (pauses take no time and let events run), the Ui's event pump, the
// keyword history in a temporary SQLite file and the keyword exports in a temporary folder.
// Prepare() gives every command something to work on: signed in, a campaign and an item chosen,
// the ranking window open on its keywords, mining rows listed, a seed typed and a region text
// pasted.
#include "app/context.h"
#include "sim/sim_server.h"
#include "support/fake_clock.h"
#include "support/memory_ui.h"
#include "support/recording_process.h"
#include "support/scoped_event_pump.h"

#include <memory>
#include <string>

namespace dalmiro::test {

// A folder of its own under the system's temporary directory, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// How much text the region tab holds before a count: a few lines, or a paste of thousands of
// distinct lines that the city count appends in several batches.
enum class RegionPaste { Small, Large };

class ReentryWorld {
  public:
    ReentryWorld();
    ~ReentryWorld();
    ReentryWorld(const ReentryWorld&) = delete;
    ReentryWorld& operator=(const ReentryWorld&) = delete;

    // Signs in and fills every window as described at the top of this file; false (with the test
    // failed) when the ranking window did not open on its keywords.
    bool Prepare(RegionPaste paste);
    // Before a run starts again: the ranking window opened anew on the first campaign's first
    // item when it is closed or empty, the mining rows listed again when the list is empty.
    void Refill();

    ScratchFolder folder;
    sim::SimServer server;
    MemoryUi ui;
    ProgramState state;
    RecordingProcess process;
    AppContext ctx;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();

  private:
    void OpenRanking();
    void ListMiningRows();

    ScopedClock scopedClock_{clock};
    ScopedEventPump pump_{[this] { ui.ProcessPendingEvents(); }};
};

} // namespace dalmiro::test
