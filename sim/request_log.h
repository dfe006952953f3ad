#pragma once
// The requests the substitute services received, as they arrived on the wire, so that tests can
// check what a client sent (method, request target, body) instead of spelling the URL it builds.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace dalmiro::sim {

struct ReceivedRequest {
    std::string method; // "GET", "POST", …
    std::string target; // path and query exactly as sent, percent-encoding included
    std::string body;   // as sent
    // What the log's stamp answered as the request arrived; 0 without a stamp.
    std::int64_t stamp = 0;
};

// The most recent requests, oldest first; older ones are forgotten beyond the limit.
class RequestLog {
  public:
    static constexpr std::size_t kLimit = 256;

    // Records the request, stamped.
    void Add(ReceivedRequest request);
    std::vector<ReceivedRequest> Recent() const;
    void Clear();
    // What stamps each request from now on (an empty function: none). It is called on the thread
    // that received the request.
    void SetStamp(std::function<std::int64_t()> stamp);

  private:
    mutable std::mutex mutex_;
    std::deque<ReceivedRequest> requests_;
    std::function<std::int64_t()> stamp_;
};

} // namespace dalmiro::sim
