#include "support/canned_server.h"

#include <httplib.h>

#include <optional>

namespace dalmiro::test {

CannedServer::CannedServer() : server_(std::make_unique<httplib::Server>()) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<Answered> answered;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.target, request.body});
            if (const auto it = replies_.find(request.path); it != replies_.end())
                answered = it->second;
        }
        if (!answered) {
            response.status = 404;
            return;
        }
        const CannedReply& reply = answered->reply;
        response.status = reply.status;
        if (!answered->location.empty())
            response.set_header("Location", answered->location);
        response.set_content(reply.body, "application/json;charset=UTF-8");
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    // Bound and listening before the accept loop starts, so requests may come at once.
    port_ = server_->bind_to_any_port("127.0.0.1");
    // stop() only ends a loop that is running; wait for it so the destructor cannot miss it. The
    // library asks for its task queue once its listen loop runs: that request is the signal. (It
    // takes ownership of the queue.)
    std::future<void> up = running_.get_future();
    server_->new_task_queue = [this] {
        running_.set_value();
        return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
    };
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    if (port_ > 0)
        up.wait();
}

CannedServer::~CannedServer() {
    server_->stop();
    thread_.join();
}

std::string CannedServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void CannedServer::Answer(const std::string& path, CannedReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = {std::move(reply), {}};
}

void CannedServer::Redirect(const std::string& path, const std::string& location) {
    std::lock_guard lock(mutex_);
    replies_[path] = {{"", 302}, location};
}

std::vector<CannedRequest> CannedServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

} // namespace dalmiro::test
