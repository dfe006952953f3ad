#pragma once
// The members of a reply's outermost JSON object, for telling a refusal or a failure answer from
// data, and what their names tell. Only the top level is read: the merchant's own texts (titles,
// keywords) sit deeper, inside the result, and never make a reply look like a refusal. The reply
// patterns read the data itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

struct JsonMember {
    std::string name;  // as written, escapes decoded
    std::string value; // a string's text with its escapes decoded (\uXXXX as UTF-8), a number or
                       // literal as written, "{" for an object and "[" for an array
};

// The members of the object the text consists of, in order. Empty when the text (after white
// space and a UTF-8 byte-order mark) does not start with "{"; the members read before anything
// malformed are kept.
std::vector<JsonMember> TopLevelMembers(std::string_view text);

// What a member's name says it holds (ASCII case ignored):
// the outcome: "success", "isSuccess", "succeeded", "ok";
bool IsOutcomeName(std::string_view name);
// a result code that is 0 or 2xx on success: "code", "retCode", "status";
bool IsResultCodeName(std::string_view name);
// an error code that is empty or 0 without an error: "errorCode", "errCode", "error_code",
// "errno", "errorNo";
bool IsErrorCodeName(std::string_view name);
// a message for the user: "msg", "message", "errorMsg", "errMsg", "error_msg", "errorMessage",
// "error", "info", "reason", "tip", "tips", "desc", "description", "detail".
bool IsMessageName(std::string_view name);

// Whether the members say the call succeeded: an outcome of true (a JSON true or "true"), or a
// result code of 0 or 200.
bool SaysSucceeded(const std::vector<JsonMember>& members);
// The value as a whole decimal number ("401", 401, "-1"); empty when it is not one.
std::optional<long long> WholeNumber(const JsonMember& member);
// The text with ASCII letters in lower case; other bytes (GBK, UTF-8) as they are.
std::string AsciiLower(std::string_view text);
// Whether the value is a JSON false ("false" in quotes too).
bool IsFalse(const JsonMember& member);

} // namespace dalmiro
