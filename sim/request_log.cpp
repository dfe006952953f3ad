/*
 * Keeps the most recent requests in a mutex-guarded deque. Add stamps and appends, dropping the
 * oldest beyond kLimit; Recent returns a copy.
 */
#include "request_log.h"

namespace dalmiro::sim {

void RequestLog::Add(ReceivedRequest request) {
    std::lock_guard lock(mutex_);
    // The stamp runs while the lock is held, so it must not call back into this log.
    request.stamp = stamp_ ? stamp_() : 0;
    requests_.push_back(std::move(request));
    if (requests_.size() > kLimit) {
        requests_.pop_front();
    }
}

std::vector<ReceivedRequest> RequestLog::Recent() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void RequestLog::SetStamp(std::function<std::int64_t()> stamp) {
    std::lock_guard lock(mutex_);
    stamp_ = std::move(stamp);
}

} // namespace dalmiro::sim
