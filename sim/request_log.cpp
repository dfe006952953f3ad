#include "request_log.h"

namespace dalmiro::sim {

void RequestLog::Add(ReceivedRequest request) {
    std::lock_guard lock(mutex_);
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

} // namespace dalmiro::sim
