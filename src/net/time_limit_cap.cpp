/*
 * Holds the cap as an atomic millisecond count, which SetHttpTimeLimitCap writes and
 * CappedTimeLimit reads when each call starts.
 */
#include "net/time_limit_cap.h"

#include <algorithm>
#include <atomic>

namespace dalmiro {

namespace {

// In milliseconds; 0 for none.
std::atomic<long long> capMs{0};

} // namespace

void SetHttpTimeLimitCap(std::optional<std::chrono::milliseconds> cap) {
    // A cap of zero or less is stored as 1 ms, because 0 means no cap.
    capMs.store(cap ? std::max<long long>(cap->count(), 1) : 0);
}

namespace net {

std::chrono::milliseconds CappedTimeLimit(std::chrono::milliseconds limit) {
    const long long cap = capMs.load();
    return cap > 0 ? std::min(limit, std::chrono::milliseconds(cap)) : limit;
}

} // namespace net

} // namespace dalmiro
