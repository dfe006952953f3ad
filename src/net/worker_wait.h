#pragma once
// Runs a network job on a worker thread of its own while the calling thread waits and lets window
// events run, so that no request freezes the window. Internal to net/.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace dalmiro::net {

enum class WorkerOutcome {
    Finished,   // the job ran to its end within the limit
    TimedOut,   // the limit passed first; the job was told to stop and left to end on its own
    NotStarted, // no thread could be started
};

// How often the waiting caller lets events run.
inline constexpr std::chrono::milliseconds kPumpSlice{10};

// Runs `job` on a worker of its own (a reused idle worker or a new thread) and waits for it in
// slices, calling PumpEvents after each slice while the limit has not passed, and once more when
// the job has ended. On time-out it sets `abort` (which the job's transfer polls) and returns
// without waiting: `job` must own everything it touches (shared_ptr state).
WorkerOutcome RunOnWorker(std::function<void()> job, std::chrono::milliseconds limit,
                          const std::shared_ptr<std::atomic<bool>>& abort);

// A job that can be run in steps: `step(until)` works until the job has ended (true) or `until`
// has passed (false); a later call, possibly on another thread, goes on from there.
using StepJob = std::function<bool(std::chrono::steady_clock::time_point until)>;

// The same wait, but the calling thread works on the job itself during the first slice, the time
// it would spend waiting before it first lets events run anyway (or up to the limit, when that is
// shorter). A job that ends within it (a request answered on a fast connection) needs no worker
// and no hand-over between threads; otherwise the job goes on on a worker as above, the limit
// counted from the start. Either way events run once more when the job has ended. On a time-out
// within the first slice the job is left unfinished with `abort` set.
WorkerOutcome RunHereThenOnWorker(StepJob step, std::chrono::milliseconds limit,
                                  const std::shared_ptr<std::atomic<bool>>& abort);

} // namespace dalmiro::net
