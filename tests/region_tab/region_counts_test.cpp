#include "region_tab/region_counts.h"

#include "region_tab/random_gbk.h"
#include "util/text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

struct CountCase {
    const char* what;
    std::string text;
    std::string name;
    LetterCase letterCase;
    int expected;
};

const std::vector<CountCase> kCountCases = {
    // From p + 1 the text reads B1 BE, A9 B1, B1 BE, ... and holds no 北京; the second one is
    // found from p + 2.
    {"repeated name", Gbk("北京北京上海"), Gbk("北京"), LetterCase::Ignore, 2},
    {"inside a longer name", Gbk("北京市"), Gbk("北京"), LetterCase::Ignore, 1},
    {"absent", Gbk("上海"), Gbk("北京"), LetterCase::Ignore, 0},
    {"empty text", "", Gbk("北京"), LetterCase::Ignore, 0},
    {"empty name counts nothing", Gbk("北京"), "", LetterCase::Ignore, 0},
    {"overlapping occurrences", "aaaa", "aa", LetterCase::Ignore, 3},
    {"letter case ignored", "AbaBAB", "ab", LetterCase::Ignore, 3},
    {"letter case compared", "AbaBAB", "ab", LetterCase::Exact, 0},
    // 北 is B1 B1: each search from p + 1 begins on a second byte and reads B1 B1 there too.
    {"searches begun on a second byte", Gbk("北北北"), Gbk("北"), LetterCase::Ignore, 5},
    // 绷绷 is B1 C1 B1 C1; from p + 1 it reads C1 B1 (帘) and a lone C1, so only the search
    // from p + 2 finds the second 绷.
    {"restart from p + 2", Gbk("绷绷"), Gbk("绷"), LetterCase::Ignore, 2},
    // Here the search from p + 1 reads C1 B1, C1 41 and finds the last 绷: it wins over the
    // middle one, which the search from p + 2 would have found first.
    {"a find from p + 1 wins over an earlier one from p + 2", Gbk("绷绷") + "A" + Gbk("绷"),
     Gbk("绷"), LetterCase::Ignore, 2},
    {"no match on a second byte from the start",
     "\x81"
     "aa",
     "a", LetterCase::Ignore, 1},
    {"trail bytes are compared exactly", "\x81\x41\x81\x61", "\x81\x61", LetterCase::Ignore, 1},
    {"lone lead byte is a character", "\x81-a", "a", LetterCase::Ignore, 1},
};

TEST(CountOccurrences, CountsBySearchesFromEachOccurrence) {
    for (const auto& c : kCountCases) {
        EXPECT_EQ(CountOccurrences(c.text, c.name, c.letterCase), c.expected) << c.what;
    }
}

// The search rule written out independently: the positions a reading begun at `start` visits,
// and the comparison character by character of the name.
int BruteFind(const std::string& text, const std::string& name, std::size_t start,
              bool ignoreCase) {
    const auto lead = [](unsigned char b) { return b >= 0x81 && b <= 0xFE; };
    const auto trail = [](unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; };
    const auto width = [&](const std::string& s, std::size_t i) -> std::size_t {
        return i + 1 < s.size() && lead(s[i]) && trail(s[i + 1]) ? 2 : 1;
    };
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    for (std::size_t i = start; i + name.size() <= text.size(); i += width(text, i)) {
        bool same = true;
        for (std::size_t j = 0; j < name.size() && same; j += width(name, j)) {
            if (width(name, j) == 2) {
                same = text.compare(i + j, 2, name, j, 2) == 0;
            } else {
                same = ignoreCase ? lower(text[i + j]) == lower(name[j]) : text[i + j] == name[j];
            }
        }
        if (same) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int BruteCount(const std::string& text, const std::string& name, bool ignoreCase) {
    if (name.empty()) {
        return 0;
    }
    int p = BruteFind(text, name, 0, ignoreCase);
    int count = 0;
    while (p != -1) {
        ++count;
        const int q = BruteFind(text, name, p + 1, ignoreCase);
        p = q != -1 ? q : BruteFind(text, name, p + 2, ignoreCase);
    }
    return count;
}

TEST(CountOccurrences, AgreesWithTheRuleWrittenOut) {
    std::mt19937 random(20240613);
    for (int round = 0; round < 5000; ++round) {
        const std::string text = testing::RandomPieces(random, 12);
        // Half the names are cut out of the text, so that most of them occur.
        const std::string name =
            round % 2 == 0 ? testing::RandomPart(random, text) : testing::RandomPieces(random, 3);
        for (const bool caseSensitive : {false, true}) {
            ASSERT_EQ(CountOccurrences(text, name,
                                       caseSensitive ? LetterCase::Exact : LetterCase::Ignore),
                      BruteCount(text, name, !caseSensitive))
                << "text " << testing::Hex(text) << "name " << testing::Hex(name);
        }
    }
}

TEST(ProvinceRows, CountsEveryProvinceInListOrder) {
    const std::vector<RegionRow> rows = ProvinceRows(Gbk("北京北京上海"));
    ASSERT_EQ(rows.size(), 32u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].name, Gbk(kProvinceNames[i]));
        const int expected = rows[i].name == Gbk("北京") ? 2 : rows[i].name == Gbk("上海") ? 1 : 0;
        EXPECT_EQ(rows[i].count, expected) << GbkToUtf8(rows[i].name);
    }
    EXPECT_EQ(rows[7].name, Gbk("上海"));
}

TEST(ProvinceRows, EmptyTextGivesEveryProvinceWithZero) {
    const std::vector<RegionRow> rows = ProvinceRows("");
    ASSERT_EQ(rows.size(), 32u);
    for (const RegionRow& row : rows) {
        EXPECT_EQ(row.count, 0) << GbkToUtf8(row.name);
    }
}

TEST(RegionRowCells, WritesNumbersAsDecimalText) {
    EXPECT_EQ(RegionRowCells({12, Gbk("杭州"), 3045}),
              (std::vector<Text>{"12", Gbk("杭州"), "3045"}));
}

TEST(RemoveDigits, RemovesMinusOneThenEachDigit) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {Gbk("杭州12"), Gbk("杭州")},
        {"-12", ""}, // "-1" goes first, then the 2
        {"-2", "-"}, // a minus sign stays unless a 1 follows it
        {"1-1", ""},
        {"--11", "-"}, // the removal does not rescan what it joined
        {Gbk("北-1京"), Gbk("北京")},
        {"a0b9c", "abc"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveDigits(c.text), c.expected) << c.text;
    }
}

TEST(SplitPastedLines, SplitsAtCrLf) {
    const struct {
        std::string text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},     // nothing after the last CR LF
        {"a\r\n\r\nb", {"a", "", "b"}}, // an empty piece before a CR LF counts
        {"\r\n", {""}},
        {"", {}},
        {"a\rb\nc", {"a\rb\nc"}}, // CR or LF alone does not end a line
        {"a\r\r\n", {"a\r"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitPastedLines(c.text), c.lines) << testing::Hex(c.text);
    }
}

} // namespace
} // namespace dalmiro
