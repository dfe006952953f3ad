/*
 * Reads the top-level members of a JSON object reply and judges from their names and values
 * whether the reply reports success. TopLevelMembers walks the text once with Reader and decodes
 * string values to UTF-8. A nested object or array is kept only as its opening bracket, and
 * numbers and literals as their raw text. The walk stops at the first thing it cannot read and
 * returns the members read so far. Name checks ignore ASCII letter case.
 */
#include "client/reply_members.h"

#include "client/json_string.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace dalmiro {
namespace {

// The name is lowered before lookup, so each list entry must already be lower case; "ErrCode" then
// matches "errcode".
template <std::size_t N>
bool NameIn(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::ranges::find(names, AsciiLower(name)) != names.end();
}

// A forward-only cursor over the text. pos_ may pass the end, and AtEnd and Peek treat that as the
// end, where Peek gives '\0'.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Skip() { ++pos_; }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
            ++pos_;
    }
    void SkipByteOrderMark() {
        // The mark is skipped between two runs of white space, so spaces before it are accepted as
        // well.
        if (text_.substr(pos_).starts_with("\xEF\xBB\xBF"))
            pos_ += 3;
    }
    bool Take(char c) {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // A JSON string starting at the opening quote, escapes decoded; false when it is not closed.
    bool String(std::string& out) {
        if (!Take('"'))
            return false;
        while (!AtEnd()) {
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            const JsonEscape escape = c == '\\' ? ReadJsonEscape(text_.substr(pos_)) : JsonEscape{};
            if (escape.length == 0) {
                // A backslash that starts no escape is kept as a plain byte, except as the last
                // byte, where the string cannot be closed. An escaped quote is read through
                // ReadJsonEscape and never closes the string.
                if (c == '\\' && AtEnd())
                    return false;
                out += c;
                continue;
            }
            AppendUtf8(out, escape.character);
            pos_ += escape.length;
        }
        return false;
    }

    // A nested object or array starting at its bracket, skipped whole; false when not closed.
    bool SkipNested() {
        // Strings are read with String, so a bracket inside quotes leaves the depth alone:
        // {"a":"]"} ends at its last brace. Braces and square brackets count alike.
        int depth = 0;
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '"') {
                std::string ignored;
                if (!String(ignored))
                    return false;
                continue;
            }
            ++pos_;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return true;
        }
        return false;
    }

    // A number or literal: everything up to the next separator or white space.
    std::string Bare() {
        const std::size_t start = pos_;
        // The value may be empty: in {"a":,"b":1}, "a" is kept with an empty value and reading
        // goes on.
        while (!AtEnd() && Peek() != ',' && Peek() != '}' && Peek() != ']' && Peek() != ' ' &&
               Peek() != '\t' && Peek() != '\r' && Peek() != '\n')
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<JsonMember> TopLevelMembers(std::string_view text) {
    std::vector<JsonMember> members;
    Reader reader(text);
    reader.SkipSpace();
    reader.SkipByteOrderMark();
    reader.SkipSpace();
    // Anything other than an object gives no members.
    if (!reader.Take('{'))
        return members;
    for (;;) {
        reader.SkipSpace();
        JsonMember member;
        if (!reader.String(member.name))
            return members; // "}" of an empty object, or something malformed
        reader.SkipSpace();
        if (!reader.Take(':'))
            return members;
        reader.SkipSpace();
        const char first = reader.Peek();
        if (first == '"') {
            if (!reader.String(member.value))
                return members;
        } else if (first == '{' || first == '[') {
            // Only the bracket is stored, so a nested value reads as "{" or "[".
            member.value = std::string(1, first);
            if (!reader.SkipNested())
                return members;
        } else {
            member.value = reader.Bare();
        }
        members.push_back(std::move(member));
        reader.SkipSpace();
        // Without a comma the walk ends; this also covers the closing brace and a trailing comma.
        if (!reader.Take(','))
            return members;
    }
}

// Only A to Z change, so the bytes of GBK or UTF-8 characters pass through untouched.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsOutcomeName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kNames = {"success", "issuccess", "succeeded",
                                                               "ok"};
    return NameIn(name, kNames);
}

bool IsResultCodeName(std::string_view name) {
    static constexpr std::array<std::string_view, 3> kNames = {"code", "retcode", "status"};
    return NameIn(name, kNames);
}

bool IsErrorCodeName(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kNames = {"errorcode", "errcode", "error_code",
                                                               "errno", "errorno"};
    return NameIn(name, kNames);
}

bool IsMessageName(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kNames = {
        "msg",  "message", "errormsg", "errmsg", "error_msg", "errormessage", "error",
        "info", "reason",  "tip",      "tips",   "desc",      "description",  "detail"};
    return NameIn(name, kNames);
}

// Only text that is entirely a base-10 integer within long long counts: "200" gives 200, while
// "200.0", "+1" and "" give none. A string "0" counts like the number 0, since both are stored as
// their text.
std::optional<long long> WholeNumber(const JsonMember& member) {
    const std::string& text = member.value;
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// The comparison ignores case, and a string "false" counts the same as the literal.
bool IsFalse(const JsonMember& member) {
    return AsciiLower(member.value) == "false";
}

// True as soon as any member says so: an outcome name whose value is "true" in any case, or a
// member named "code" in any case holding 0 or 200. {"success":false,"code":200} is judged a
// success. Among the result-code names, only "code" is looked at here.
bool SaysSucceeded(const std::vector<JsonMember>& members) {
    return std::ranges::any_of(members, [](const JsonMember& member) {
        if (IsOutcomeName(member.name))
            return AsciiLower(member.value) == "true";
        if (AsciiLower(member.name) == "code") {
            const auto code = WholeNumber(member);
            return code == 0 || code == 200;
        }
        return false;
    });
}

} // namespace dalmiro
