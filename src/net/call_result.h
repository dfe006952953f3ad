#pragma once
// What a call to an outside service gives: its data, or the one reason it has none. Every typed
// call of the client returns one of these; the commands turn a failure into one short line.
#include <utility>
#include <variant>

namespace dalmiro {

// For the back office, JudgeBackOfficeReply (client/service_reply.h) decides which one a
// reply is, the same way for every call; a reply that is none of them is the answer.
enum class CallFailure {
    // No signed-in session: the page token is empty (nothing was sent), or the service refused
    // for want of a session (client/sign_in_check.h). Signing in is the remedy.
    NotSignedIn,
    // No reply at all: no connection, a time-out, nothing received.
    Unreachable,
    // A reply, but an error status or the service's own failure answer.
    Refused,
    // A reply that cannot be read as a whole: larger than the program reads (net/http.h), or too
    // costly to pick apart (its pattern gave up, util/regex_matcher.h). What it holds is not
    // passed on in part.
    Unreadable,
    // Nothing was sent: an id or the page token that an earlier reply gave is not what it should
    // be (an id of other than digits, a token with `&`, `=` or a quote), and would have changed
    // the request's other fields (client/request_values.h).
    InvalidValue,
};

// The data of a call that only reports that it went through.
struct Done {
    friend bool operator==(Done, Done) = default;
};

template <typename T> class CallResult {
  public:
    CallResult(T value) : result_(std::move(value)) {}
    CallResult(CallFailure failure) : result_(failure) {}

    bool Ok() const { return result_.index() == 0; }
    // The data; only when Ok().
    const T& Value() const& { return std::get<0>(result_); }
    T&& Value() && { return std::get<0>(std::move(result_)); }
    // Why there is no data; only when not Ok().
    CallFailure Failure() const { return std::get<1>(result_); }

  private:
    std::variant<T, CallFailure> result_;
};

} // namespace dalmiro
