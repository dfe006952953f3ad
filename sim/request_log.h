#pragma once
// The requests the substitute services received, as they arrived on the wire, so that tests can
// check what a client sent (method, request target, body) instead of spelling the URL it builds.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace dalmiro::sim {

struct ReceivedRequest {
    std::string method; // "GET", "POST", …
    std::string target; // path and query exactly as sent, percent-encoding included
    std::string body;   // as sent
};

// The most recent requests, oldest first; older ones are forgotten beyond the limit.
class RequestLog {
  public:
    static constexpr std::size_t kLimit = 256;

    void Add(ReceivedRequest request);
    std::vector<ReceivedRequest> Recent() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::deque<ReceivedRequest> requests_;
};

} // namespace dalmiro::sim
