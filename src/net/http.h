#pragma once
// The program's two network operations. Neither throws nor shows anything: a failure is an empty
// reply (or, for HttpRequest, the time-out message).
#include "util/text.h"

#include <cstddef>
#include <string>

namespace dalmiro {

// The most either operation reads of one reply (its body, and the header block of each reply in a
// redirect chain): far above any reply the services really send. A reply that announces more, or
// sends more, ends its transfer there and comes back as none (tooLarge), never as a shorter body.
inline constexpr std::size_t kMaxReplyBytes = std::size_t{32} << 20;

// What a GET brought back: the body, and what the caller needs to tell a refusal from an answer
// (an HTTP 401 or 403, or a redirect that ended on a sign-in page).
struct HttpGetReply {
    Bytes body;
    int status = 0;        // the final reply's HTTP status; 0 when no reply came
    std::string finalUrl;  // the address the final reply came from, after redirects; empty then
    bool complete = false; // the whole reply arrived: false when none came or it was cut short
    bool tooLarge = false; // the reply passed kMaxReplyBytes: the body is empty, complete false
};

// A GET (HTTP/1.0, "Accept: */*" only) through the process cookie store, following redirects.
// Nothing comes back (status 0) for an empty URL, a failed connection or when 30 seconds pass (15
// for the connection). A reply cut short by a read error keeps the part that arrived; one larger
// than kMaxReplyBytes keeps nothing. It starts
// and goes on like HttpRequest, so the window never freezes.
HttpGetReply HttpGetFull(std::string_view url);
// The body of HttpGetFull.
Bytes HttpGet(std::string_view url);

// What HttpRequest sends.
enum class HttpMethod { Get = 0, Post = 1 };

// How HttpRequest hands over the reply body: as it came, or converted to GBK text from UTF-8 or
// from Big5 (traditional characters becoming simplified ones).
enum class ReplyMode { Raw = 0, Utf8ToGbk = 1, Big5ToSimplifiedGbk = 2 };

struct HttpRequestOptions {
    std::string proxy;       // plain-HTTP proxy "host:port", or empty
    std::string headers;     // extra header lines, each ending in CR LF
    Bytes body;              // sent with POST only
    std::string cookies;     // explicit Cookie value; then nothing from the store is sent
    int timeoutSeconds = 60; // overall time limit
    // out, when asked for: the final reply's raw header block (status line and header lines, CR
    // LF, ending in an empty line); a block of 2048 bytes or more reads as 2048 spaces.
    std::string* responseHeaders = nullptr;
    ReplyMode replyMode = ReplyMode::Raw;
    std::string* receivedCookies = nullptr; // out: "name=value;" per Set-Cookie, when asked for
    bool followRedirects = true;
    // out, when asked for: the final reply's HTTP status (also when its header block reads blank),
    // 0 on a failed connection; and the address it came from after redirects, empty then.
    int* status = nullptr;
    std::string* finalUrl = nullptr;
    // out, when asked for: whether the whole reply arrived (false when none came or the
    // connection broke off before the body was whole).
    bool* complete = nullptr;
    // out, when asked for: whether the reply passed kMaxReplyBytes (then the reply is empty and
    // complete false).
    bool* tooLarge = nullptr;
};

// The full request routine (HTTP/1.1), a GET or a POST. A URL without "http://" or "https://"
// gets "http://" in front; a blank one gives an empty reply at once. The transfer starts on the
// calling thread, which works on it for one wait slice (net/worker_wait.h); a reply in by then
// needs no other thread, and a slower transfer goes on on a worker while the caller waits and lets
// events run (PumpEvents). Where libcurl cannot resolve names in the background, the whole
// transfer runs on a worker, so that no name look-up blocks the caller. Either way events run once
// more when it has ended. On time-out the reply is the GBK time-out message and the out arguments
// are left as they were; otherwise they are filled (empty on a failed connection).
Bytes HttpRequest(std::string_view url, HttpMethod method = HttpMethod::Get,
                  const HttpRequestOptions& options = {});

// The time-out message (GBK) returned by HttpRequest when its time limit passes.
const Text& HttpTimeoutMessage();

} // namespace dalmiro
