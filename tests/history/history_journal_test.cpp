// The journal's lines: every row comes back exactly as written, whatever bytes its texts hold,
// and what is not a whole line of this program (a line cut short by a crash, the zeros of unused
// room, damage) is skipped without losing the lines around it.
#include "history/history_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dalmiro::test {
namespace {

// Every field but the keyword and the figures is fixed, so cases differ only in the texts whose
// bytes they test.
HistoryRow Row(std::string keyword, std::vector<Text> figures) {
    return {.recordedAt = "2024-05-20 09:30:05",
            .source = Gbk("开始查询"),
            .campaign = Gbk("夏季连衣裙"),
            .item = Gbk("碎花连衣裙"),
            .keyword = std::move(keyword),
            .figures = std::move(figures)};
}

TEST(HistoryJournalTest, EveryRowComesBackAsWritten) {
    const struct {
        const char* name;
        JournalEntry entry;
    } cases[] = {
        {"a ranking row", {HistoryList::Ranking, Row(Gbk("连衣裙"), {"1.20", "3", Gbk("很好")})}},
        {"a metrics row without campaign or item",
         {HistoryList::Metrics,
          {"2024-05-20 09:30:05", Gbk("获取数据"), "", "", Gbk("半身裙"), {"1000", "52"}}}},
        {"no figures", {HistoryList::Ranking, Row(Gbk("连衣裙"), {})}},
        {"empty figures", {HistoryList::Ranking, Row(Gbk("连衣裙"), {"", "", ""})}},
        // 0x5C, the backslash, is the trail byte of some GBK characters.
        {"a GBK trail byte that is a backslash",
         {HistoryList::Ranking, Row("\x95\x5c\x81\x5c", {"\x95\x5c"})}},
        {"tabs, line ends and backslashes in the texts",
         {HistoryList::Ranking, Row("a\tb\nc\r\nd\\e\\\\", {"\\t", "\t", "\\", "x\\"})}},
        {"an empty keyword", {HistoryList::Ranking, Row("", {"1"})}},
    };
    // The lines of all cases, back to back in case order. Parsed together they must give every
    // entry back, so no line's end may be read into the next line.
    std::string journal;
    std::vector<JournalEntry> all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = JournalLine(c.entry.list, c.entry.row);
        // One line: its newline is its last byte and its only one.
        ASSERT_FALSE(line.empty());
        // find gives the first newline, so equality with the last index means a text's own "\n" or
        // "\r\n", as in the tab case, was not written as a raw newline.
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        // Alone, a line must give back exactly its own entry, in a one-element vector.
        EXPECT_EQ(ParseJournal(line), std::vector<JournalEntry>{c.entry});
        journal += line;
        all.push_back(c.entry);
    }
    EXPECT_EQ(ParseJournal(journal), all);
}

TEST(HistoryJournalTest, WhatIsNotAWholeLineOfThisProgramIsSkipped) {
    const JournalEntry first{HistoryList::Ranking, Row(Gbk("连衣裙"), {"1.20", "3"})};
    const JournalEntry second{HistoryList::Metrics, Row(Gbk("半身裙"), {"1000"})};
    const std::string a = JournalLine(first.list, first.row);
    const std::string b = JournalLine(second.list, second.row);
    // The first half of b holds no newline and stands for a line that a crash cut short.
    const std::string cut = b.substr(0, b.size() / 2);
    // Each case's bytes must parse to exactly its entries. In most cases a bad line sits between a
    // and a whole b, and b must still come back. Where what follows a is cut short or meets a zero
    // byte, only first is expected.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<JournalEntry> entries;
    } cases[] = {
        {"nothing", "", {}},
        {"a line cut short at the end", a + cut, {first}},
        {"a line without its newline", a + b.substr(0, b.size() - 1), {first}},
        {"the zeros of unused room", a + b + std::string(4096, '\0'), {first, second}},
        {"a cut line in zeros", a + cut + std::string(100, '\0'), {first}},
        {"an unknown list", a + "X1\t" + b.substr(3) + b, {first, second}},
        {"a newer layout", a + "R2\t" + b.substr(3) + b, {first, second}},
        {"too few fields", a + "R1\t2024-05-20 09:30:05\tx\t\n" + b, {first, second}},
        {"a last field without its tab", a + b.substr(0, b.size() - 2) + "\n" + b, {first, second}},
        {"an unknown escape", a + "R1\t\\q\ts\tc\ti\tk\t\n" + b, {first, second}},
        {"a backslash ending a field", a + "R1\tt\\\ts\tc\ti\tk\t\n" + b, {first, second}},
        {"far too many figures",
         a + "R1\tt\ts\tc\ti\tk\t" +
             [] {
                 // Sixty-five figures, each closed by its tab, after the tag and five texts.
                 std::string figures;
                 for (int i = 0; i < 65; ++i)
                     figures += "1\t";
                 return figures;
             }() +
             "\n" + b,
         {first, second}},
        {"an empty line", a + "\n" + b, {first, second}},
        {"a zero byte ending the tag", a + std::string("R1\0", 3) + b.substr(2), {first}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseJournal(c.bytes), c.entries);
    }
}

// The reader's return value steers the walk: false stops it, and the walk's own result tells
// whether it ran to the end.
TEST(HistoryJournalTest, AStopAskedByTheReaderEndsTheWalk) {
    const HistoryRow row = Row(Gbk("连衣裙"), {"1"});
    const std::string journal = JournalLine(HistoryList::Ranking, row) +
                                JournalLine(HistoryList::Ranking, row) +
                                JournalLine(HistoryList::Ranking, row);
    int seen = 0;
    // ++seen < 2 is true after the first entry and false after the second, so the walk stops with
    // the third line unread and returns false.
    EXPECT_FALSE(ForEachJournalEntry(journal, [&seen](const JournalEntry&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
    // A reader that never asks to stop lets the walk finish, and the walk then returns true.
    EXPECT_TRUE(ForEachJournalEntry(journal, [](const JournalEntry&) { return true; }));
}

} // namespace
} // namespace dalmiro::test
