#pragma once
// A small cpp-httplib server on a free loopback port, running on its own thread for one test.
#include <httplib.h>

#include <functional>
#include <future>
#include <string>
#include <thread>

namespace dalmiro::test {

class LocalServer {
  public:
    // `routes` registers the handlers before the server starts.
    explicit LocalServer(const std::function<void(httplib::Server&)>& routes,
                         const std::string& address = "127.0.0.1")
        : address_(address) {
        routes(server_);
        port_ = server_.bind_to_any_port(address);
        if (port_ < 0) {
            return; // no server: the test's requests fail instead of waiting for it for ever
        }
        // The library asks for its task queue once its listen loop runs, and only a running loop
        // can be stopped: the request for the queue is the signal that the server is up.
        // The library takes ownership of the queue.
        std::future<void> up = running_.get_future();
        server_.new_task_queue = [this] {
            running_.set_value();
            return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
        };
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        up.wait();
    }
    ~LocalServer() {
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int Port() const { return port_; }
    // "http://address:port" followed by `path`.
    std::string Url(const std::string& path) const {
        return "http://" + address_ + ":" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::promise<void> running_;
    std::string address_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace dalmiro::test
