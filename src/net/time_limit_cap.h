#pragma once
// A process-wide cap on the HTTP layer's time limits, for tests of services that hold a request
// without answering: with it, HttpGet (30 s, 15 s to connect) and HttpRequest (its own limit)
// give up after the cap instead, exactly as they do at their own limits. The program never sets
// it.
#include <chrono>
#include <optional>

namespace dalmiro {

// Sets the cap (nullopt: none, the limits as they are). Affects the calls that start afterwards.
void SetHttpTimeLimitCap(std::optional<std::chrono::milliseconds> cap);

namespace net {

// The limit a call starting now waits: `limit`, or the cap when that is shorter.
std::chrono::milliseconds CappedTimeLimit(std::chrono::milliseconds limit);

} // namespace net

} // namespace dalmiro
