#include "lists/keyword_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Text> keywords;
};

const ReadCase kReadCases[] = {
    {"CR LF line ends", Gbk("连衣裙\r\n半身裙\r\n"), {Gbk("连衣裙"), Gbk("半身裙")}},
    {"bare LF line ends", "a\nb\n", {"a", "b"}},
    {"an empty line in the middle is an empty keyword", "a\n\nb", {"a", "", "b"}},
    {"a CR not followed by LF stays in the keyword", "a\rb\n", {"a\rb"}},
    {"a CR at the very end without LF stays", "a\r\nb\r", {"a", "b\r"}},
    {"only the CR right before the LF is dropped", "a\r\r\n", {"a\r"}},
    {"a zero byte ends the file, its line's bytes before it kept",
     "a\r\nbc\0d\r\ne\r\n"s,
     {"a", "bc"}},
    {"a Ctrl-Z ends the file", "a\r\nb\x1A\r\nc\r\n", {"a", "b"}},
    {"a zero byte right after a line break adds no empty keyword", "a\r\n\0b\r\n"s, {"a"}},
    {"a zero byte at the start: nothing", "\0a\r\n"s, {}},
    {"a last line without a line break is read", "a\r\nb", {"a", "b"}},
    {"empty file", "", {}},
    {"one line break alone is one empty keyword", "\r\n", {""}},
    {"two final line breaks give one empty keyword", "a\r\n\r\n", {"a", ""}},
    {"nothing trimmed, nothing de-duplicated", " a \r\n a \r\n\ta", {" a ", " a ", "\ta"}},
};

TEST(ReadKeywordLines, ReadsOneKeywordALine) {
    for (const ReadCase& c : kReadCases) {
        EXPECT_EQ(ReadKeywordLines(c.bytes), c.keywords) << c.name;
        std::istringstream in(c.bytes, std::ios::binary);
        EXPECT_EQ(ReadKeywordFile(in), c.keywords) << c.name << " (from a stream)";
    }
}

std::string Written(const std::vector<Text>& keywords) {
    std::ostringstream out(std::ios::binary);
    WriteKeywordFile(out, keywords);
    return out.str();
}

TEST(WriteKeywordFile, WritesEachKeywordFollowedByCrLf) {
    EXPECT_EQ(Written({"A", Gbk("连衣裙"), "", "C"}), "A\r\n" + Gbk("连衣裙") + "\r\n\r\nC\r\n");
    EXPECT_EQ(Written({}), "");
}

TEST(WriteKeywordFile, LongListsComeOutWhole) {
    std::vector<Text> keywords;
    std::string expected;
    for (int i = 0; i < 30000; ++i) {
        keywords.push_back(Gbk("关键词") + std::to_string(i));
        expected += keywords.back() + "\r\n";
    }
    EXPECT_EQ(Written(keywords), expected);
}

// What an export writes, an import reads back: same keywords, same order.
const std::vector<Text> kRoundTrips[] = {
    {"A", "B", "C"},
    {Gbk("连衣裙"), Gbk("半身裙"), Gbk("连衣裙")},
    {"", "a", ""},
    {""},
    {"a\rb", "ends with CR\r", "\r"},
    {" spaced ", "\t", Gbk("３ | 7")},
    {},
};

TEST(KeywordFile, WhatIsWrittenReadsBackTheSame) {
    for (const std::vector<Text>& keywords : kRoundTrips) {
        EXPECT_EQ(ReadKeywordLines(Written(keywords)), keywords)
            << ::testing::PrintToString(keywords);
    }
}

} // namespace
} // namespace dalmiro
