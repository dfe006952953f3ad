#include "client/reply_members.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace dalmiro {
namespace {

template <std::size_t N>
bool NameIn(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::ranges::find(names, AsciiLower(name)) != names.end();
}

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
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd())
                return false;
            const char escaped = text_[pos_++];
            switch (escaped) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                AppendUtf8(out, CodePoint());
                break;
            default:
                out += escaped; // \" \\ \/ and anything unknown stand for themselves
            }
        }
        return false;
    }

    // A nested object or array starting at its bracket, skipped whole; false when not closed.
    bool SkipNested() {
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
        while (!AtEnd() && Peek() != ',' && Peek() != '}' && Peek() != ']' && Peek() != ' ' &&
               Peek() != '\t' && Peek() != '\r' && Peek() != '\n')
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

  private:
    // The four hex digits after \u, joined with a following low surrogate when they are a high
    // one; a malformed escape gives U+FFFD.
    char32_t CodePoint() {
        const auto hex4 = [this]() -> int {
            if (text_.size() - pos_ < 4)
                return -1;
            int value = 0;
            for (int i = 0; i < 4; ++i) {
                const char c = text_[pos_ + i];
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                if (digit < 0)
                    return -1;
                value = value * 16 + digit;
            }
            pos_ += 4;
            return value;
        };
        const int unit = hex4();
        if (unit < 0)
            return U'\uFFFD';
        if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_).starts_with("\\u")) {
            pos_ += 2;
            const int low = hex4();
            if (low >= 0xDC00 && low <= 0xDFFF)
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            return U'\uFFFD';
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            return U'\uFFFD';
        return static_cast<char32_t>(unit);
    }

    static void AppendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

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
            member.quoted = true;
            if (!reader.String(member.value))
                return members;
        } else if (first == '{' || first == '[') {
            member.value = std::string(1, first);
            if (!reader.SkipNested())
                return members;
        } else {
            member.value = reader.Bare();
        }
        members.push_back(std::move(member));
        reader.SkipSpace();
        if (!reader.Take(','))
            return members;
    }
}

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

std::optional<long long> WholeNumber(const JsonMember& member) {
    const std::string& text = member.value;
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

bool IsFalse(const JsonMember& member) {
    return AsciiLower(member.value) == "false";
}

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
