/*
 * Checks that IsPlainFileName refuses empty names, the dot names, and names holding a slash,
 * backslash, colon, wildcard, quote, angle bracket, pipe or control character, while reading each
 * double-byte GBK character whole, and that LocalFileName's result turns back into the same text
 * through FileNameText.
 */
#include "app/file_name_text.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(IsPlainFileName, RefusesWhatNoFolderTakesAndReadsChineseCharactersWhole) {
    const struct {
        const char* utf8;
        bool plain;
    } cases[] = {
        {"连衣裙--关键词.txt", true},
        {"--关键词.txt", true},
        // The second byte of 嘰 is 0x5C ('\'), of 億 0x7C ('|'): parts of the character only.
        {"嘰嘰喳喳", true},
        {"億元", true},
        {"a b.txt", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"c:d", false},
        {"问?", false},
        {"星*", false},
        {"\"引号\"", false},
        {"<a>", false},
        {"a|b", false},
        {"tab\tin", false},
        {"line\r\nend", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        // Each case is written in UTF-8 and converted with Gbk before the check.
        EXPECT_EQ(IsPlainFileName(Gbk(c.utf8)), c.plain);
    }
}

TEST(LocalFileName, GivesTheTextInTheFileSystemsEncoding) {
    EXPECT_EQ(LocalFileName(Gbk("连衣裙--关键词.txt")), "连衣裙--关键词.txt");
    EXPECT_EQ(FileNameText(LocalFileName(Gbk("億元"))), Gbk("億元"));
}

} // namespace
} // namespace dalmiro
