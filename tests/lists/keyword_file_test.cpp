/*
 * Tests reading keyword files from bytes and from a stream, and writing them. ReadKeywordLines and
 * ReadKeywordFile must agree on line ends, blank lines, the zero byte and Ctrl-Z that end a file,
 * and on files saved as GBK, UTF-8 or UTF-16, all of which come back as GBK Text. WriteKeywordFile
 * ends every keyword with CR LF. A round trip checks that the writer's output reads back as the
 * same list.
 */
#include "lists/keyword_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dalmiro {
namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<Text> keywords;
};

// Cases holding a zero byte use the `s` suffix so the std::string keeps the bytes after it; built
// from a plain literal it would stop at the zero. Full-width spaces count as blank only on lines
// with nothing else, and nothing is trimmed.
const ReadCase kReadCases[] = {
    {"CR LF line ends", Gbk("连衣裙\r\n半身裙\r\n"), {Gbk("连衣裙"), Gbk("半身裙")}},
    {"bare LF line ends", "a\nb\n", {"a", "b"}},
    {"bare CR line ends", "a\rb\r", {"a", "b"}},
    {"line ends of all three kinds", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
    {"empty lines give no keyword", "\r\na\n\n\r\r\nb\r\n\r\n", {"a", "b"}},
    {"nor do lines of spaces, tabs and full-width spaces",
     " \t\r\n" + Gbk("　 　") + "\r\na",
     {"a"}},
    {"a zero byte ends the file, its line's bytes before it kept",
     "a\r\nbc\0d\r\ne\r\n"s,
     {"a", "bc"}},
    {"a Ctrl-Z ends the file", "a\r\nb\x1A\r\nc\r\n", {"a", "b"}},
    {"a zero byte at the start: nothing", "\0a\r\n"s, {}},
    {"a last line without a line break is read", "a\r\nb", {"a", "b"}},
    {"empty file", "", {}},
    {"nothing trimmed, nothing de-duplicated",
     " a \r\n a \r\n\ta" + Gbk("　") + "\r\n" + Gbk("连衣裙　夏"),
     {" a ", " a ", "\ta" + Gbk("　"), Gbk("连衣裙　夏")}},
};

TEST(ReadKeywordLines, ReadsOneKeywordALine) {
    for (const ReadCase& c : kReadCases) {
        EXPECT_EQ(ReadKeywordLines(c.bytes), c.keywords) << c.name;
        // A binary stream passes the CR bytes through untranslated, so the stream reader sees the
        // same bytes as ReadKeywordLines.
        std::istringstream in(c.bytes, std::ios::binary);
        EXPECT_EQ(ReadKeywordFile(in), c.keywords) << c.name << " (from a stream)";
    }
}

// The limit counts keywords only: with 2, the two blank lines between "a" and "b" do not use it
// up.
TEST(ReadKeywordLines, TakesAtMostTheFirstKeywordsAsked) {
    const std::string bytes = "a\r\n\r\n \r\nb\r\nc\r\n";
    EXPECT_EQ(ReadKeywordLines(bytes, 2), (std::vector<Text>{"a", "b"})); // blank lines uncounted
    EXPECT_EQ(ReadKeywordLines(bytes, 3), (std::vector<Text>{"a", "b", "c"}));
    EXPECT_EQ(ReadKeywordLines(bytes, 0), std::vector<Text>{});
}

// UTF-16 code units of UTF-8 text, without a terminating one, in either byte order.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    // WideFromText's result ends in a two-byte zero unit, which the resize drops. The bytes come
    // in the order that the FF FE mark below labels little-endian, and swapping each pair turns
    // them big-endian.
    std::string units = WideFromText(utf8, kCodePageUtf8);
    units.resize(units.size() - 2);
    if (bigEndian) {
        for (std::size_t i = 0; i + 1 < units.size(); i += 2)
            std::swap(units[i], units[i + 1]);
    }
    return units;
}

// The same keywords saved by different editors: every file reads as them, in GBK.
TEST(ReadKeywordLines, ReadsTheFileInTheEncodingItWasSavedIn) {
    // The literal is UTF-8, while the expected keywords are its GBK bytes.
    const std::string lines = "连衣裙\r\n夏季 新款\r\n";
    const std::vector<Text> keywords = {Gbk("连衣裙"), Gbk("夏季 新款")};
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Text> keywords;
    } cases[] = {
        {"GBK", Gbk(lines), keywords},
        {"UTF-8 without a mark", lines, keywords},
        {"UTF-8 without a mark, LF", "连衣裙\n夏季 新款", keywords},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + lines, keywords},
        {"UTF-16LE with a mark", "\xFF\xFE" + Utf16(lines, false), keywords},
        {"UTF-16BE with a mark", "\xFE\xFF" + Utf16(lines, true), keywords},
        {"UTF-16LE with a mark, CR", "\xFF\xFE" + Utf16("连衣裙\r夏季 新款\r", false), keywords},
        {"ASCII alone", "dress\nsummer new\n", {"dress", "summer new"}},
        // 模 reads as a UTF-8 character by itself, 特 does not.
        {"GBK that is no UTF-8 although it starts like it",
         Gbk("模特\r\n连衣裙"),
         {Gbk("模特"), Gbk("连衣裙")}},
        {"a character GBK cannot hold", "裙😀\n", {Gbk("裙") + "?"}},
        {"UTF-16: a zero character ends the file",
         "\xFF\xFE" + Utf16("裙\na"s + '\0' + "b", false),
         {Gbk("裙"), "a"}},
        {"UTF-8 up to a Ctrl-Z, and no UTF-8 after it", "连衣裙\n\x1A\xC1\xAC"s, {Gbk("连衣裙")}},
        {"a mark alone", "\xEF\xBB\xBF", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadKeywordLines(c.bytes), c.keywords) << c.name;
}

// A binary ostringstream keeps the "\r\n" bytes exactly as written.
std::string Written(const std::vector<Text>& keywords) {
    std::ostringstream out(std::ios::binary);
    WriteKeywordFile(out, keywords);
    return out.str();
}

TEST(WriteKeywordFile, WritesEachKeywordFollowedByCrLf) {
    // An empty keyword still gets its CR LF, and an empty list writes no bytes.
    EXPECT_EQ(Written({"A", Gbk("连衣裙"), "", "C"}), "A\r\n" + Gbk("连衣裙") + "\r\n\r\nC\r\n");
    EXPECT_EQ(Written({}), "");
}

// With 30000 lines, any cut or lost buffer shows as a mismatch.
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
    {" spaced ", Gbk("３ | 7")},
    {},
};

// The round trip can only hold for lists without empty or blank keywords, since reading drops
// those lines; duplicates and inner spaces must survive.
TEST(KeywordFile, WhatIsWrittenReadsBackTheSame) {
    for (const std::vector<Text>& keywords : kRoundTrips) {
        EXPECT_EQ(ReadKeywordLines(Written(keywords)), keywords)
            << ::testing::PrintToString(keywords);
    }
}

} // namespace
} // namespace dalmiro
