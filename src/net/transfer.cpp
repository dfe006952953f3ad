#include "net/transfer.h"

#include "net/http.h"

#include <algorithm>
#include <bit>
#include <new>

namespace dalmiro::net {

namespace {

// The longest a step waits for the connection at a time: an abort or the end of the step is seen
// at least this often.
constexpr std::chrono::milliseconds kLongestWait{100};

// "HTTP/1.1 100 Continue" and the like announce the reply that follows; they are none.
bool IsInterimStatusLine(std::string_view line) {
    const std::size_t space = line.find(' ');
    return space != std::string_view::npos && space + 1 < line.size() && line[space + 1] == '1';
}

// The room of a body or header block: powers of two from kFirstRoom while it fits kLargeRoom,
// then at once the whole limit. The room of a large reply so comes in one piece, which the
// allocator maps and unmaps on its own, and its last growth copies no more than kLargeRoom: a
// reply read up to the limit holds little more than the limit at any moment. (Doubling up to the
// limit instead held almost twice the limit: the half-size room it grew out of, and the freed
// rooms of earlier replies that the allocator keeps for reuse.)
constexpr std::size_t kFirstRoom = 64u << 10;
constexpr std::size_t kLargeRoom = 1u << 20;
static_assert(kFirstRoom <= kLargeRoom && kLargeRoom < kMaxReplyBytes);

// Appends `piece` to `text` unless that makes it longer than kMaxReplyBytes (false then, `text`
// as it was).
bool AppendWithinLimit(std::string& text, std::string_view piece) {
    if (piece.size() > kMaxReplyBytes - text.size()) {
        return false;
    }
    const std::size_t needed = text.size() + piece.size();
    if (needed > text.capacity()) {
        text.reserve(needed <= kLargeRoom ? std::bit_ceil(std::max(needed, kFirstRoom))
                                          : kMaxReplyBytes);
    }
    text.append(piece);
    return true;
}

// A reply over the limit keeps nothing: its memory goes at once, and a short count makes libcurl
// end the transfer (with a write error), also where it could not know the size in advance.
template <typename Sink> size_t RefuseTooLarge(Sink& sink) {
    sink.reply.tooLarge = true;
    std::string().swap(sink.reply.body);
    return 0;
}

template <typename Sink> size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    try {
        if (!AppendWithinLimit(sink->reply.body, std::string_view(data, size * count))) {
            return RefuseTooLarge(*sink);
        }
    } catch (const std::bad_alloc&) {
        return 0; // libcurl ends the transfer with a write error
    }
    return size * count;
}

template <typename Sink> size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::string_view line(data, size * count);
    // A status line starts the block of a new reply (after a redirect or an interim 1xx reply);
    // only the final reply's block is kept.
    if (line.starts_with("HTTP/")) {
        sink->reply.headerBlock.clear();
        if (!IsInterimStatusLine(line)) {
            ++sink->finalStatusLines;
        }
    }
    try {
        if (!AppendWithinLimit(sink->reply.headerBlock, line)) {
            return RefuseTooLarge(*sink);
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return size * count;
}

template <typename Sink>
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* sink = static_cast<const Sink*>(user);
    return sink->abort->load() ? 1 : 0;
}

} // namespace

Transfer::Transfer(CURL* easy, const std::atomic<bool>& abort) : easy_(easy) {
    sink_.abort = &abort;
    const bool ok =
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody<Sink>) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink_) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader<Sink>) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &sink_) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress<Sink>) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink_) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
        // A reply that announces a larger body is refused before any of it is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(kMaxReplyBytes)) == CURLE_OK;
    multi_.reset(ok ? curl_multi_init() : nullptr);
    if (multi_ && curl_multi_add_handle(multi_.get(), easy) == CURLM_OK) {
        added_ = true;
    } else {
        End(CURLE_FAILED_INIT);
    }
}

Transfer::~Transfer() {
    CloseMulti();
}

void Transfer::CloseMulti() {
    if (added_) {
        curl_multi_remove_handle(multi_.get(), easy_);
        added_ = false;
    }
    multi_.reset(); // closes the connection
}

bool Transfer::Run(Clock::time_point until) {
    while (!ended_) {
        int running = 0;
        if (curl_multi_perform(multi_.get(), &running) != CURLM_OK) {
            End(CURLE_FAILED_INIT);
            break;
        }
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
                End(message->data.result); // closes the multi handle: read no more of it
                break;
            }
        }
        if (ended_) {
            break;
        }
        if (running == 0) {
            End(CURLE_FAILED_INIT); // gone without a word: cannot happen, but never wait for it
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now >= until) {
            return false;
        }
        // Wakes on the connection or on libcurl's own timers, whichever comes first.
        const auto wait = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(until - now),
                                     std::chrono::milliseconds(1), kLongestWait);
        if (curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr) !=
            CURLM_OK) {
            End(CURLE_FAILED_INIT);
        }
    }
    return true;
}

void Transfer::End(CURLcode code) {
    ended_ = true;
    TransferReply& reply = sink_.reply;
    reply.code = code;
    if (code == CURLE_FILESIZE_EXCEEDED) {
        RefuseTooLarge(sink_);
    }
    // The last address asked for answered when every redirect followed, and that address too,
    // brought a status line. Otherwise (a failed connection, also at the end of a redirect) no
    // reply came, and nothing of an earlier one in the chain is passed on as if it had.
    long redirects = 0;
    long status = 0;
    const char* address = nullptr;
    const bool answered =
        code != CURLE_FAILED_INIT &&
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &redirects) == CURLE_OK &&
        sink_.finalStatusLines == redirects + 1 &&
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0 &&
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &address) == CURLE_OK &&
        address != nullptr;
    if (answered) {
        reply.status = static_cast<int>(status);
        reply.finalUrl = address;
    } else {
        reply.headerBlock.clear();
    }
    CloseMulti();
}

TransferReply Transfer::TakeReply() {
    return std::move(sink_.reply);
}

} // namespace dalmiro::net
