// The keyword history's journal reader (ParseJournal, ForEachJournalEntry), which reads back
// files a program may have died writing, and the line writer (JournalLine). What must hold: the
// two readers agree; no more rows come out than the bytes have newlines; every row read is
// written again as one line that reads back as that row alone, and the rows' lines together read
// back as all the rows; and a row of any bytes, written and read, comes back exactly.
//
// Input: the journal's bytes. The same bytes, read as a choice and texts, also give the row of
// any bytes.
#include "fuzz_check.h"
#include "history/history_journal.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<JournalEntry> entries = ParseJournal(bytes);
    FUZZ_CHECK(entries.size() <=
               static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));

    std::vector<JournalEntry> walked;
    FUZZ_CHECK(ForEachJournalEntry(bytes, [&walked](const JournalEntry& entry) {
        walked.push_back(entry);
        return true;
    }));
    FUZZ_CHECK(walked == entries);

    std::string lines;
    for (const JournalEntry& entry : entries) {
        const std::string line = JournalLine(entry.list, entry.row);
        FUZZ_CHECK(line.find('\n') == line.size() - 1);
        FUZZ_CHECK(ParseJournal(line) == std::vector<JournalEntry>{entry});
        lines += line;
    }
    FUZZ_CHECK(ParseJournal(lines) == entries);

    fuzz::FuzzInput input(data, size);
    JournalEntry any;
    any.list = input.Byte() % 2 == 0 ? HistoryList::Ranking : HistoryList::Metrics;
    for (std::string* text :
         {&any.row.recordedAt, &any.row.source, &any.row.campaign, &any.row.item, &any.row.keyword})
        *text = std::string(input.Piece(32));
    const std::size_t figures = input.Byte() % 12;
    for (std::size_t i = 0; i < figures; ++i)
        any.row.figures.emplace_back(input.Piece(16));
    FUZZ_CHECK(ParseJournal(JournalLine(any.list, any.row)) == std::vector<JournalEntry>{any});
    return 0;
}
