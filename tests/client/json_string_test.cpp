// A JSON string's body, escapes as written, turned into the text it stands for.
#include "client/json_string.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(JsonStringText, EachEscapeBecomesItsCharacter) {
    const struct {
        const char* name;
        Text body; // GBK, as a reply pattern captures it
        Text text; // GBK
    } cases[] = {
        {"nothing escaped", Gbk("碎花长裙"), Gbk("碎花长裙")},
        {"quotes", Gbk(R"(碎花长裙\"清仓\",夏季专场)"), Gbk(R"(碎花长裙"清仓",夏季专场)")},
        {"a backslash, also last", Gbk(R"(C:\\夏季\\)"), Gbk(R"(C:\夏季\)")},
        {"an escaped backslash before a quote", R"(a\\\"b)", R"(a\"b)"},
        {"a slash", R"(\/i1\/T1.png)", "/i1/T1.png"},
        {"the control characters", R"(\b\f\n\r\t)", "\b\f\n\r\t"},
        {"\\u in either letter case", R"(\u8fDE\u8863\u88D9)", Gbk("连衣裙")},
        {"\\u of an ASCII character", R"(\u0041\u002f)", "A/"},
        {"\\u beside GBK text", Gbk(R"(夏\u5b63裙)"), Gbk("夏季裙")},
        // A surrogate pair is one character; GBK lacks this one, so it becomes one "?".
        {"a surrogate pair", Gbk(R"(裙\ud83d\ude00)"), Gbk("裙") + "?"},
        {"a character GBK lacks", R"(\u0e01)", "?"},
        // Malformed escapes: U+FFFD ("?" in GBK), and what follows is read on its own.
        {"a high surrogate alone", R"(\ud83dA)", "?A"},
        {"a high surrogate before another escape", R"(\ud83d\u0041)", "?A"},
        {"a low surrogate alone", R"(\ude00)", "?"},
        {"\\u without four hex digits", R"(\u12G4)", "?12G4"},
        {"\\u at the end", R"(a\u)", "a?"},
        {"an unknown escape", R"(\q)", "q"},
        {"a backslash at the end", "a\\", "a\\"},
        // 0x5C is the second byte of the GBK character 0x815C: no backslash.
        {"a GBK character ending in 0x5C", "\x81\x5C\x6E", "\x81\x5C\x6E"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonStringText(c.body), c.text) << c.name;
}

} // namespace
} // namespace dalmiro
