/*
 * Runs the simulated services on a cpp-httplib server bound to 127.0.0.1. Each GET or POST goes
 * through Impl::Serve, which logs the request and takes the fault set for its path. Serve then
 * either applies a delay, hang, reset or error status, or routes the request and reshapes the
 * reply's body. Start binds, runs the listen loop on its own thread and waits until the library
 * asks for its worker pool. Stop raises the stopping flag under stopMutex, which releases delayed
 * and held requests, then stops the loop and joins it. stopMutex also guards the count of held
 * requests that tests wait on.
 */
#include "sim_server.h"

#include "connection_reset.h"
#include "router.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace dalmiro::sim {
namespace {

// Size of the worker pool, which bounds how many requests are served at once, so each hanging
// request occupies one of these workers.
constexpr int kWorkerThreads = 16;
constexpr time_t kKeepAliveSeconds = 1;

// Accepts only letters, digits, dots, hyphens, colons and brackets (for IPv6 literals), under 256
// characters. "localhost:8080" passes, while a host with a slash or a space fails and the request
// falls back to the loopback base URL.
bool IsHostName(const std::string& host) {
    return !host.empty() && host.size() < 256 &&
           host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789.-:[]") == std::string::npos;
}

} // namespace

struct SimServer::Impl {
    httplib::Server http;
    std::thread listener;
    std::atomic<bool> started{false};
    int port = 0;
    SimData data;
    SessionStore sessions;
    FaultTable faults;
    RequestLog received;
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    int held = 0; // requests held by a hang fault; guarded by stopMutex
    std::condition_variable heldChanged;
    std::mutex listenMutex;
    std::condition_variable listenChanged;
    bool listening = false; // the listen loop has begun (or ended); guarded by listenMutex

    // Waits up to `ms`; true when the server is stopping.
    bool WaitOrStop(int ms) {
        std::unique_lock lock(stopMutex);
        return stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    void MarkListening() {
        {
            const std::lock_guard lock(listenMutex);
            listening = true;
        }
        listenChanged.notify_all();
    }

    SimRequest ToSimRequest(const httplib::Request& req) const {
        SimRequest r;
        r.method = req.method;
        r.path = req.path;
        // The query is parsed from the raw target with ParseFields, not taken from the library's
        // parsed parameters.
        std::size_t mark = req.target.find('?');
        if (mark != std::string::npos) {
            r.query = ParseFields(std::string_view(req.target).substr(mark + 1));
        }
        r.body = req.body;
        // Several Cookie headers are joined with "; ", as if the client had sent a single header.
        for (std::size_t i = 0; i < req.get_header_value_count("Cookie"); ++i) {
            if (!r.cookies.empty()) {
                r.cookies += "; ";
            }
            r.cookies += req.get_header_value("Cookie", i);
        }
        std::string host = req.get_header_value("Host");
        r.baseUrl = IsHostName(host) ? "http://" + host : BaseUrl();
        return r;
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        // Logged before the fault is taken, so faulted requests appear in RecentRequests too.
        received.Add({req.method, req.target, req.body});
        Fault fault = faults.Take(req.path);
        // A stop during the delay ends the request at once with 503, without routing it.
        if (fault.delayMs > 0 && WaitOrStop(fault.delayMs)) {
            res.status = 503;
            return;
        }
        switch (fault.kind) {
        // The count rises and waiters are told while stopMutex is held, so WaitForHeldRequests
        // sees it. The wait gives up the lock, and it is held again when the count is lowered.
        case FaultKind::kHang: {
            std::unique_lock lock(stopMutex);
            ++held;
            heldChanged.notify_all();
            if (fault.holdMs > 0) {
                stopSignal.wait_for(lock, std::chrono::milliseconds(fault.holdMs),
                                    [&] { return stopping; });
            } else {
                stopSignal.wait(lock, [&] { return stopping; });
            }
            --held;
            res.status = 503;
            return;
        }
        case FaultKind::kReset:
            res.status = 500;
            ResetConnection(req.local_port, req.remote_port);
            return;
        // Answers with the fault's status and an HTML error page. As with the hang and reset
        // cases, Route is never called, so the data and sessions stay untouched.
        case FaultKind::kErrorStatus:
            res.status = fault.status;
            res.set_content(ErrorPage(fault.status), std::string(kHtmlType));
            return;
        default:
            break;
        }
        SimReply reply = Route(ToSimRequest(req), data, sessions);
        if (fault.kind == FaultKind::kInvalidBytes) {
            reply.body = WithInvalidBytes(std::move(reply.body));
        } else if (fault.kind == FaultKind::kEmpty) {
            reply.body.clear();
        }
        res.status = reply.status;
        // Emplacing into the library's header multimap keeps repeated headers, such as several
        // Set-Cookie lines.
        for (const auto& [name, value] : reply.headers) {
            res.headers.emplace(name, value);
        }
        // When the routed body already reaches fault.size, the reply is sent unchanged.
        if (fault.kind == FaultKind::kOversize && reply.body.size() < fault.size) {
            // The padding is written as it goes out, so that a reply of hundreds of megabytes
            // never sits in the server's memory.
            auto body = std::make_shared<std::string>(std::move(reply.body));
            const std::size_t size = fault.size;
            // Writes the bytes from `offset` on, at most `length` of them at a time.
            auto write = [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // Writes the routed body first and then spaces in pieces of at most 64 KiB, up to
                // the declared size. For example, a 2 KB body with a 1 MB size goes out as the 2
                // KB body followed by spaces.
                static const std::string padding(64u << 10, ' ');
                if (offset < body->size()) {
                    return sink.write(body->data() + offset,
                                      std::min(length, body->size() - offset));
                }
                return sink.write(padding.data(), std::min(length, padding.size()));
            };
            // Announced declares the full size as Content-Length. Otherwise the reply is chunked
            // and ends with done() once `size` bytes are out.
            if (fault.length == BodyLength::Announced) {
                res.set_content_provider(size, reply.contentType.c_str(), write);
            } else {
                res.set_chunked_content_provider(
                    reply.contentType.c_str(),
                    [write, size](std::size_t offset, httplib::DataSink& sink) {
                        if (offset >= size) {
                            sink.done();
                            return true;
                        }
                        return write(offset, size - offset, sink);
                    });
            }
            return;
        }
        if (fault.kind == FaultKind::kTruncate) {
            auto body = std::make_shared<std::string>(std::move(reply.body));
            // Declares at least one byte, so even an empty body is announced longer than it is. A
            // 101-byte body declares 101 and sends the first 50.
            std::size_t declared = std::max<std::size_t>(body->size(), 1);
            std::size_t sent = body->size() / 2;
            res.set_content_provider(
                declared, reply.contentType.c_str(),
                [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset < sent) {
                        sink.write(body->data() + offset, sent - offset);
                    }
                    return false; // ends the reply short and closes the connection
                });
            return;
        }
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

SimServer::SimServer() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    // The library takes ownership of the queue it is handed. It asks for it once its listen loop
    // runs, which is what Start waits for.
    impl->http.new_task_queue = [impl] {
        impl->MarkListening();
        return new httplib::ThreadPool(kWorkerThreads);
    };
    impl->http.set_keep_alive_timeout(kKeepAliveSeconds);
    // Header and body go out in separate writes; without this the body of a reply on a kept-alive
    // connection waits for the client's delayed acknowledgement (about 40 ms a reply).
    impl->http.set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which would let a second server share a
    // port that is in use; only the quick rebind after TIME_WAIT is wanted.
    impl->http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
    });
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) {
        impl->Serve(req, res);
    };
    // Both patterns match every path, so every GET and POST reaches Serve and the router decides
    // what to answer.
    impl->http.Get(".*", handler);
    impl->http.Post(".*", handler);
}

SimServer::~SimServer() {
    Stop();
}

bool SimServer::Start(int port) {
    // exchange makes only the first call proceed. started is never cleared, so after Stop the
    // server cannot be started again.
    if (impl_->started.exchange(true)) {
        return false;
    }
    int bound = -1;
    if (port == 0) {
        // bind_to_any_port returns the chosen port, while bind_to_port only reports success, so
        // the requested port is kept when that succeeds.
        bound = impl_->http.bind_to_any_port("127.0.0.1");
    } else if (impl_->http.bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) {
        return false;
    }
    impl_->port = bound;
    Impl* impl = impl_.get();
    impl_->listener = std::thread([impl] {
        impl->http.listen_after_bind();
        // A loop that ended at once never asked for its queue. Marking it here keeps Start from
        // waiting forever.
        impl->MarkListening(); // a loop that ended at once never asked for its queue
    });
    // Stop() can only end a listen loop that has begun.
    std::unique_lock lock(impl_->listenMutex);
    impl_->listenChanged.wait(lock, [this] { return impl_->listening; });
    // After the wait, the loop is either running or has already ended, and is_running tells which.
    return impl_->http.is_running();
}

void SimServer::Stop() {
    // Also covers a server that was never started, a failed bind, and a second Stop.
    if (!impl_->listener.joinable()) {
        return;
    }
    {
        std::lock_guard lock(impl_->stopMutex);
        // Set before the notify, so delayed and held requests see the flag when they wake and
        // answer 503.
        impl_->stopping = true;
    }
    impl_->stopSignal.notify_all();
    impl_->http.stop();
    impl_->listener.join();
}

bool SimServer::IsRunning() const {
    return impl_->http.is_running();
}

int SimServer::Port() const {
    return impl_->port;
}

bool SimServer::WaitForHeldRequests(int count, std::chrono::milliseconds limit) {
    std::unique_lock lock(impl_->stopMutex);
    // Evaluated under stopMutex, the same lock Serve holds while it changes held.
    return impl_->heldChanged.wait_for(lock, limit, [&] { return impl_->held >= count; });
}

std::string SimServer::BaseUrl() const {
    // The port stays 0 until a bind succeeds, which is why this is empty before a successful
    // Start.
    return impl_->port > 0 ? impl_->BaseUrl() : "";
}

SimData& SimServer::Data() {
    return impl_->data;
}

void SimServer::SetFault(std::string path, Fault fault) {
    impl_->faults.Set(std::move(path), fault);
}

void SimServer::ClearFault(const std::string& path) {
    impl_->faults.Clear(path);
}

void SimServer::ClearFaults() {
    impl_->faults.ClearAll();
}

void SimServer::SetAnnouncedVersion(std::string version) {
    impl_->data.SetAnnouncedVersion(std::move(version));
}

std::vector<ReceivedRequest> SimServer::RecentRequests() const {
    return impl_->received.Recent();
}

void SimServer::ForgetRequests() {
    impl_->received.Clear();
}

void SimServer::StampRequests(std::function<std::int64_t()> stamp) {
    impl_->received.SetStamp(std::move(stamp));
}

std::string SimServer::SignIn() {
    // Opens a session for the configured account with the fixed token. The header describes an
    // empty fixed token as meaning a generated one.
    return impl_->sessions.Open(impl_->data.Account().loginId, impl_->data.FixedToken());
}

std::string SimServer::TokenOf(const std::string& sessionId) const {
    auto session = impl_->sessions.Find(sessionId);
    return session ? session->token : std::string();
}

void SimServer::SignOutEveryone() {
    impl_->sessions.CloseAll();
}

} // namespace dalmiro::sim
