#pragma once
// The application wired together for handler tests: the in-memory Ui, the program state, the
// recording process and the hosts in one AppContext; events fired on the Ui (the windows' closing
// included) reach their handlers through the program's binding table, and long loops' event pumps
// run the Ui's queued actions. Tests that include this link dalmiro_wiring and
// dalmiro_test_ui_support.
#include "support/memory_ui.h"
#include "support/recording_process.h"
#include "util/event_pump.h"
#include "wiring/bindings.h"

namespace dalmiro::test {

// The in-memory Ui's events go to the binding table of `context`.
inline void DispatchUiEvents(MemoryUi& ui, AppContext& context) {
    ui.SetEventSink(
        [&context](WindowId window, std::string_view source, EventKind event,
                   const EventArgs& args) { DispatchEvent(context, window, source, event, args); });
}

struct AppHarness {
    explicit AppHarness(Hosts hosts = {}) : context{ui, state, process, std::move(hosts)} {
        DispatchUiEvents(ui, context);
        SetEventPump([this] { ui.ProcessPendingEvents(); });
    }
    ~AppHarness() { SetEventPump({}); }
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    MemoryUi ui;
    ProgramState state;
    RecordingProcess process;
    AppContext context;
};

} // namespace dalmiro::test
