#pragma once
// The substitute services on one loopback port: back office, public search services and the
// maker's pages, so that every address of the program can point at one base URL. The server
// answers on worker threads; its data, sessions and faults may be changed while it runs. It
// stops in its destructor.
#include "faults.h"
#include "request_log.h"
#include "sessions.h"
#include "sim_data.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dalmiro::sim {

class SimServer {
  public:
    SimServer();
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Listens on 127.0.0.1 at the port (0: a free one). False when the port cannot be bound or
    // the server was started before; a stopped server is not started again.
    bool Start(int port = 0);
    // Releases every held request, stops listening and waits for the workers.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:PORT"; empty before Start.
    std::string BaseUrl() const;

    SimData& Data();
    void SetFault(std::string path, Fault fault);
    void ClearFault(const std::string& path);
    void ClearFaults();
    // Waits until `count` requests are held by a hang fault; false when `limit` passes first
    // (tests, to act once a request is known to be held).
    bool WaitForHeldRequests(int count, std::chrono::milliseconds limit);
    void SetAnnouncedVersion(std::string version);
    // The requests received most recently (up to RequestLog::kLimit), oldest first, each recorded
    // as it arrived, before any fault acts on it.
    std::vector<ReceivedRequest> RecentRequests() const;
    void ForgetRequests();
    // Stamps each request received from now on with what `stamp` answers as it arrives (tests:
    // a fake clock's time, to show when a request went out).
    void StampRequests(std::function<std::int64_t()> stamp);

    // Opens a session for the account as the sign-in form does and returns the session cookie's
    // value (cookie name kSessionCookieName).
    std::string SignIn();
    // The token the back office issued for the session; empty for an unknown session.
    std::string TokenOf(const std::string& sessionId) const;
    void SignOutEveryone();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace dalmiro::sim
