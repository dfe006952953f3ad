#pragma once
// The rows of the keyword history on their way into the database: one line a row, appended to a
// journal file as each row finishes, and later folded into the database in one transaction.
// Appending a line costs one write; committing a row to SQLite costs a transaction, which is
// most of what recording would otherwise add to a run.
//
// A line holds the list and the schema version it was written for, then the row's fields, each
// ended by a tab; the line ends with a newline. The texts stay GBK, as the program holds them;
// a backslash, tab, newline or carriage return inside a field is written as \\, \t, \n or \r,
// byte by byte (a GBK trail byte may be a backslash, and escaping it alone keeps the text intact).
#include "app/history_records.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro {

struct JournalEntry {
    HistoryList list = HistoryList::Ranking;
    HistoryRow row;

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The line of the row, newline included, with the figures the row has (the store fills in the
// missing ones and leaves out extra ones as it does for a row recorded directly).
std::string JournalLine(HistoryList list, const HistoryRow& row);

// The rows of a journal's bytes, in order. A line that is not whole (a program that died while
// writing it) or not one this program writes (a damaged file) is skipped.
std::vector<JournalEntry> ParseJournal(std::string_view bytes);
// The same, one row at a time into `each`, which is handed the same entry each time (so its
// texts keep their room) and answers whether to go on; false when it stopped.
bool ForEachJournalEntry(std::string_view bytes,
                         const std::function<bool(const JournalEntry&)>& each);

} // namespace dalmiro
