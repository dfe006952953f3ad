#pragma once
// JSON strings as the services write them and as they mean them. A reply pattern captures a
// string's body between its quotes with its escapes as written (client/reply_patterns.h); the
// typed calls turn it into the text it stands for, so that a name with a quote or a backslash
// reaches the merchant whole and as the back office holds it.
#include "util/text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dalmiro {

// What one escape stands for, read from the text right after its backslash.
struct JsonEscape {
    char32_t character = 0;
    std::size_t length = 0; // the bytes it takes after the backslash; 0 when there are none
};

// \" \\ \/ \b \f \n \r \t, \uXXXX, and a high and a low surrogate written as two \uXXXX as the one
// character they make. A \u without four hex digits takes only the "u", and a surrogate that is
// not half of such a pair takes its six bytes; both stand for U+FFFD. Any other character after
// the backslash stands for itself when it is ASCII; before any other byte, and at the end of the
// text, there is no escape (length 0).
JsonEscape ReadJsonEscape(std::string_view afterBackslash);

// The character appended in UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// The text a string body stands for: the body is GBK with its escapes as written (a backslash is
// only one where a character starts, never the second byte of a GBK pair); each escape becomes its
// character in GBK, as Utf8ToGbk makes it (a character GBK lacks becomes what every converted
// reply text makes of it). A backslash that starts no escape stays as it is.
Text JsonStringText(std::string_view bodyGbk);

} // namespace dalmiro
