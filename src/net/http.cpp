#include "net/http.h"

#include "net/cookie_share.h"
#include "net/reply_cookies.h"
#include "net/request_headers.h"
#include "net/request_target.h"
#include "net/time_limit_cap.h"
#include "net/transfer.h"
#include "net/worker_wait.h"

#include <algorithm>
#include <ctime>

namespace dalmiro {

namespace {

// A raw header block must fit this buffer, terminator included; a longer one reads as blank.
constexpr std::size_t kHeaderBlockLimit = 2048;
constexpr long kMaxRedirects = 20;
// HttpGet's limits: the whole call, and the connection set-up within it.
constexpr std::chrono::milliseconds kGetTimeLimit{30'000};
constexpr std::chrono::milliseconds kGetConnectLimit{15'000};

struct RequestRecord {
    std::string url;
    bool post = false;
    std::string proxy;
    std::string headers;
    Bytes body;
    std::string cookies;
    bool followRedirects = true;
    long long limitMs = 0;
};

struct ResultRecord {
    Bytes replyBody;
    std::string receivedCookies;
    std::string responseHeaders;
    int status = 0;
    std::string finalUrl;
    bool complete = false;
    bool tooLarge = false;
};

using Clock = std::chrono::steady_clock;

// A prepared handle and what libcurl reads from it while the transfer runs.
struct Running {
    net::CurlSlist headerList; // outlives the handle that refers to it
    net::CurlEasy handle;
    std::unique_ptr<net::Transfer> transfer; // goes first, closing the connection
};

// Everything one HttpRequest call shares with the worker it may go on on; that worker holds it to
// its end, so a worker left behind after a time-out touches nothing of the caller's.
struct RequestCall {
    RequestRecord request;
    ResultRecord result;
    std::shared_ptr<net::CookieShare> store = net::ProcessCookieShare();
    std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
    net::RequestTarget target;
    bool explicitCookies = false;
    std::unique_ptr<Running> running; // from the start of the transfer to its end
};

struct GetCall {
    std::string url;
    std::chrono::milliseconds limit = net::CappedTimeLimit(kGetTimeLimit);
    std::chrono::milliseconds connectLimit = net::CappedTimeLimit(kGetConnectLimit);
    HttpGetReply reply;
    std::shared_ptr<net::CookieShare> store = net::ProcessCookieShare();
    std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<Running> running;
};

template <typename T> bool Set(CURL* easy, CURLoption option, T value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

// A transfer's handle with its header lines; null when either could not be made.
std::unique_ptr<Running> NewRunning(const std::vector<std::string>& headerLines) {
    auto running = std::make_unique<Running>();
    bool listOk = false;
    running->headerList = net::MakeSlist(headerLines, listOk);
    running->handle = net::NewCurlEasy();
    if (!listOk || !running->handle) {
        return nullptr;
    }
    return running;
}

// The request's handle, ready to go; null when it could not be prepared.
std::unique_ptr<Running> StartRequest(RequestCall& call) {
    const RequestRecord& request = call.request;
    call.target = net::DeriveRequestTarget(request.url);
    call.explicitCookies = !net::TrimSpaces(request.cookies).empty();

    const std::string headerText = net::BuildRequestHeaderText(
        {request.url, request.post, request.body.size(), request.headers, request.cookies});
    std::unique_ptr<Running> running =
        NewRunning(net::CurlHeaderLines(headerText, request.post, request.body.empty()));
    if (!running) {
        return nullptr;
    }
    CURL* easy = running->handle.get();
    // libcurl keeps copies of these texts (the body it reads from the request record).
    const std::string address = net::TargetAddress(call.target);
    const std::string agent = net::RequestUserAgent(request.headers);
    // libcurl's own limit only backs up the caller's, for a worker left behind after a time-out.
    const long backstopMs =
        static_cast<long>(std::min<long long>(request.limitMs + 1000, 1L << 30));
    bool ok = Set(easy, CURLOPT_URL, address.c_str()) && Set(easy, CURLOPT_PATH_AS_IS, 1L) &&
              Set(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) &&
              Set(easy, CURLOPT_USERAGENT, agent.c_str()) &&
              Set(easy, CURLOPT_HTTPHEADER, running->headerList.get()) &&
              Set(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L) &&
              Set(easy, CURLOPT_MAXREDIRS, kMaxRedirects) &&
              Set(easy, CURLOPT_TIMEOUT_MS, backstopMs);
    if (ok && !request.proxy.empty() && !call.target.secure) {
        // The proxy serves plain HTTP only; HTTPS goes direct.
        const std::string proxy = "http://" + request.proxy;
        ok = Set(easy, CURLOPT_PROXY, proxy.c_str());
    }
    if (ok && request.post) {
        ok = Set(easy, CURLOPT_POST, 1L) &&
             Set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())) &&
             Set(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    // Explicit cookies go on a handle without the store: the store would add a second Cookie
    // line, and the reply's cookies are filed when the transfer has ended instead.
    if (!ok || (!call.explicitCookies && !call.store->Attach(easy))) {
        return nullptr;
    }
    running->transfer = std::make_unique<net::Transfer>(easy, *call.abort);
    return running;
}

void FinishRequest(RequestCall& call, net::TransferReply reply) {
    if (call.abort->load()) {
        return; // the caller has gone; nothing of this reply is wanted
    }
    ResultRecord& result = call.result;
    result.replyBody = std::move(reply.body);
    result.status = reply.status;
    result.finalUrl = std::move(reply.finalUrl);
    result.complete = reply.code == CURLE_OK && reply.status != 0;
    result.tooLarge = reply.tooLarge;
    result.responseHeaders = reply.headerBlock.size() >= kHeaderBlockLimit
                                 ? std::string(kHeaderBlockLimit, ' ')
                                 : std::move(reply.headerBlock);
    net::ReplyCookies cookies = net::CollectReplyCookies(result.responseHeaders);
    result.receivedCookies = std::move(cookies.items);
    if (call.explicitCookies) {
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        for (const std::string& setting : cookies.settings) {
            if (std::optional<Cookie> cookie =
                    net::CookieFromSetting(call.target.host, setting, now)) {
                call.store->Store(*cookie);
            }
        }
    }
    call.store->ReportChanges();
}

// The GET's handle, ready to go; null when it could not be prepared.
std::unique_ptr<Running> StartGet(GetCall& call) {
    std::unique_ptr<Running> running = NewRunning({"Accept: */*"});
    if (!running) {
        return nullptr;
    }
    CURL* easy = running->handle.get();
    const long limitMs = static_cast<long>(call.limit.count());
    const long connectMs = static_cast<long>(call.connectLimit.count());
    const bool ok = Set(easy, CURLOPT_URL, call.url.c_str()) &&
                    Set(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)) &&
                    Set(easy, CURLOPT_USERAGENT, std::string(net::kGetUserAgent).c_str()) &&
                    Set(easy, CURLOPT_HTTPHEADER, running->headerList.get()) &&
                    Set(easy, CURLOPT_FOLLOWLOCATION, 1L) &&
                    Set(easy, CURLOPT_MAXREDIRS, kMaxRedirects) &&
                    Set(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs) &&
                    Set(easy, CURLOPT_TIMEOUT_MS, limitMs) && call.store->Attach(easy);
    if (!ok) {
        return nullptr;
    }
    running->transfer = std::make_unique<net::Transfer>(easy, *call.abort);
    return running;
}

void FinishGet(GetCall& call, net::TransferReply reply) {
    if (call.abort->load() || reply.code == CURLE_OPERATION_TIMEDOUT) {
        return;
    }
    // A read error part-way leaves the part that arrived, as with any partial reply.
    call.reply.body = std::move(reply.body);
    call.reply.status = reply.status;
    call.reply.finalUrl = std::move(reply.finalUrl);
    call.reply.complete = reply.code == CURLE_OK && reply.status != 0;
    call.reply.tooLarge = reply.tooLarge;
    call.store->ReportChanges();
}

// Works on the call until it has ended (true) or `until` has passed (false): prepares its handle
// first (a call whose handle cannot be prepared has ended, its result empty), and hands the reply
// to `finish` once the transfer has ended.
template <typename Call>
bool StepCall(Call& call, Clock::time_point until, std::unique_ptr<Running> (*start)(Call&),
              void (*finish)(Call&, net::TransferReply)) {
    if (!call.running) {
        call.running = start(call);
        if (!call.running) {
            return true;
        }
    }
    if (!call.running->transfer->Run(until)) {
        return false;
    }
    net::TransferReply reply = call.running->transfer->TakeReply();
    call.running.reset();
    finish(call, std::move(reply));
    return true;
}

// Runs the call's steps: on the calling thread first when libcurl resolves names in the
// background (nothing then blocks that thread for longer than a slice), else wholly on a worker.
net::WorkerOutcome RunCall(net::StepJob step, std::chrono::milliseconds limit,
                           const std::shared_ptr<std::atomic<bool>>& abort) {
    if (net::ResolvesInBackground()) {
        return net::RunHereThenOnWorker(std::move(step), limit, abort);
    }
    return net::RunOnWorker([step = std::move(step)] { step(Clock::time_point::max()); }, limit,
                            abort);
}

} // namespace

const Text& HttpTimeoutMessage() {
    static const Text message =
        Gbk("超时返回，指定网站不能访问，或者你的网络出现问题，你可以把参数中的"
            "＂超时返回＂的值设置长一些。");
    return message;
}

Bytes HttpRequest(std::string_view url, HttpMethod method, const HttpRequestOptions& options) {
    try {
        std::string normalised = net::NormaliseRequestUrl(url);
        if (normalised.empty()) {
            return {};
        }
        auto call = std::make_shared<RequestCall>();
        RequestRecord& request = call->request;
        request.url = std::move(normalised);
        request.post = method == HttpMethod::Post;
        request.proxy = options.proxy;
        request.headers = options.headers;
        request.body = options.body;
        request.cookies = options.cookies;
        request.followRedirects = options.followRedirects;
        const std::chrono::milliseconds limit(
            std::max(0LL, static_cast<long long>(options.timeoutSeconds) * 1000));
        request.limitMs = net::CappedTimeLimit(limit).count();

        const std::shared_ptr<std::atomic<bool>> abort = call->abort;
        const net::WorkerOutcome outcome = RunCall(
            [call](Clock::time_point until) {
                try {
                    return StepCall(*call, until, StartRequest, FinishRequest);
                } catch (const std::exception&) {
                    call->running.reset();
                    call->result = {};
                    return true;
                }
            },
            std::chrono::milliseconds(request.limitMs), abort);
        if (outcome == net::WorkerOutcome::TimedOut) {
            return HttpTimeoutMessage();
        }
        ResultRecord& result = call->result;
        if (options.responseHeaders != nullptr) {
            *options.responseHeaders = result.responseHeaders;
        }
        if (options.receivedCookies != nullptr) {
            *options.receivedCookies = result.receivedCookies;
        }
        if (options.status != nullptr) {
            *options.status = result.status;
        }
        if (options.finalUrl != nullptr) {
            *options.finalUrl = result.finalUrl;
        }
        if (options.complete != nullptr) {
            *options.complete = result.complete;
        }
        if (options.tooLarge != nullptr) {
            *options.tooLarge = result.tooLarge;
        }
        switch (options.replyMode) {
        case ReplyMode::Utf8ToGbk:
            return Utf8ToGbk(result.replyBody);
        case ReplyMode::Big5ToSimplifiedGbk:
            return Big5ToSimplifiedGbk(result.replyBody);
        case ReplyMode::Raw:
            break;
        }
        return std::move(result.replyBody);
    } catch (const std::exception&) {
        return {};
    }
}

HttpGetReply HttpGetFull(std::string_view url) {
    if (url.empty()) {
        return {};
    }
    try {
        auto call = std::make_shared<GetCall>();
        call->url = std::string(url);
        const std::shared_ptr<std::atomic<bool>> abort = call->abort;
        const net::WorkerOutcome outcome = RunCall(
            [call](Clock::time_point until) {
                try {
                    return StepCall(*call, until, StartGet, FinishGet);
                } catch (const std::exception&) {
                    call->running.reset();
                    call->reply = {};
                    return true;
                }
            },
            call->limit, abort);
        return outcome == net::WorkerOutcome::Finished ? std::move(call->reply) : HttpGetReply();
    } catch (const std::exception&) {
        return {};
    }
}

Bytes HttpGet(std::string_view url) {
    return HttpGetFull(url).body;
}

} // namespace dalmiro
