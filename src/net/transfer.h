#pragma once
// Runs one libcurl transfer and collects what the reply brought. Internal to net/.
#include "net/curl_handles.h"
#include "util/text.h"

#include <atomic>
#include <chrono>

namespace dalmiro::net {

struct TransferReply {
    CURLcode code = CURLE_OK;
    Bytes body;              // the body of the final reply
    std::string headerBlock; // status line and header lines of the final reply, as received
    int status = 0;          // the final reply's HTTP status; 0 when no reply came
    std::string finalUrl;    // the address the final reply came from; empty when none came
    // The reply announced or sent more than kMaxReplyBytes (net/http.h): the transfer stopped
    // there and the body is empty.
    bool tooLarge = false;
};

// One transfer of a prepared easy handle, driven step by step through a multi handle of its own,
// so that it can start on one thread and go on on another (never on two at once). It sends and
// receives exactly what curl_easy_perform would.
class Transfer {
  public:
    using Clock = std::chrono::steady_clock;

    // Sets the body, header and progress callbacks and the size limit on the handle, which must
    // outlive the transfer; a set `abort` flag stops it at libcurl's next progress call.
    Transfer(CURL* easy, const std::atomic<bool>& abort);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Works on the transfer until it has ended (true) or `until` has passed (false). Once it has
    // ended, the connection is closed.
    bool Run(Clock::time_point until);
    // What the ended transfer brought (taken out: call once).
    TransferReply TakeReply();

  private:
    void End(CURLcode code);
    void CloseMulti();

    struct Sink {
        TransferReply reply;
        const std::atomic<bool>* abort = nullptr;
        long finalStatusLines = 0; // status lines of replies that are not interim (1xx)
    };

    CURL* easy_;
    CurlMulti multi_;
    bool added_ = false; // the handle is in the multi handle
    bool ended_ = false;
    Sink sink_;
};

} // namespace dalmiro::net
