#include "history/history_journal.h"

#include <array>
#include <functional>

namespace dalmiro {
namespace {

// The first field of a line: the list and the version of the line's layout.
constexpr std::string_view kRankingTag = "R1";
constexpr std::string_view kMetricsTag = "M1";
// The fields before the figures: the tag, the time, the source, the campaign, the item and the
// keyword.
constexpr std::size_t kLeadingFields = 6;
// More figures than any list records: such a line is damage, not a row.
constexpr std::size_t kMostFigures = 64;

// The bytes a field escapes, and the letter each one's escape uses.
constexpr std::string_view kEscaped = "\\\t\n\r";
constexpr std::string_view kEscapeLetters = "\\tnr";

// The letter of a byte's escape; 0 for the bytes written as they are.
constexpr std::array<char, 256> kEscapeLetterOf = [] {
    std::array<char, 256> letters{};
    for (std::size_t i = 0; i < kEscaped.size(); ++i)
        letters[static_cast<unsigned char>(kEscaped[i])] = kEscapeLetters[i];
    return letters;
}();

void AppendField(std::string& line, std::string_view field) {
    // Runs of plain bytes are copied whole: most fields have nothing to escape.
    std::size_t run = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char letter = kEscapeLetterOf[static_cast<unsigned char>(field[i])];
        if (letter == 0)
            continue;
        line.append(field.data() + run, i - run);
        line += '\\';
        line += letter;
        run = i + 1;
    }
    line.append(field.data() + run, field.size() - run);
    line += '\t';
}

// The field's text with its escapes undone; false when it holds a lone or unknown escape.
bool Unescape(std::string_view field, std::string& text) {
    text.clear();
    for (std::size_t slash; (slash = field.find('\\')) != std::string_view::npos;
         field.remove_prefix(slash + 2)) {
        if (slash + 1 == field.size())
            return false;
        const std::size_t letter = kEscapeLetters.find(field[slash + 1]);
        if (letter == std::string_view::npos)
            return false;
        text.append(field.data(), slash);
        text += kEscaped[letter];
    }
    text.append(field);
    return true;
}

// The entry of one line without its newline; false when it is not a line this program writes.
bool ParseLine(std::string_view line, JournalEntry& entry) {
    // Every field, the last one included, ends with a tab.
    if (line.empty() || line.back() != '\t')
        return false;
    const std::size_t tagEnd = line.find('\t');
    const std::string_view tag = line.substr(0, tagEnd);
    if (tag == kRankingTag)
        entry.list = HistoryList::Ranking;
    else if (tag == kMetricsTag)
        entry.list = HistoryList::Metrics;
    else
        return false;
    line.remove_prefix(tagEnd + 1);

    const std::array<std::string*, kLeadingFields - 1> leading{
        &entry.row.recordedAt, &entry.row.source, &entry.row.campaign, &entry.row.item,
        &entry.row.keyword};
    entry.row.figures.clear();
    for (std::size_t index = 1; !line.empty(); ++index) {
        const std::size_t end = line.find('\t');
        std::string* text = nullptr;
        if (index < kLeadingFields) {
            text = leading[index - 1];
        } else if (entry.row.figures.size() < kMostFigures) {
            text = &entry.row.figures.emplace_back();
        } else {
            return false;
        }
        if (!Unescape(line.substr(0, end), *text))
            return false;
        line.remove_prefix(end + 1);
        if (line.empty())
            return index >= kLeadingFields - 1;
    }
    return false;
}

} // namespace

std::string JournalLine(HistoryList list, const HistoryRow& row) {
    const std::array<const std::string*, kLeadingFields - 1> leading{
        &row.recordedAt, &row.source, &row.campaign, &row.item, &row.keyword};
    std::size_t size = 8;
    for (const std::string* text : leading)
        size += text->size() + 1;
    for (const Text& figure : row.figures)
        size += figure.size() + 1;
    std::string line;
    line.reserve(size + size / 8);
    AppendField(line, list == HistoryList::Ranking ? kRankingTag : kMetricsTag);
    for (const std::string* text : leading)
        AppendField(line, *text);
    for (const Text& figure : row.figures)
        AppendField(line, figure);
    line += '\n';
    return line;
}

bool ForEachJournalEntry(std::string_view bytes,
                         const std::function<bool(const JournalEntry&)>& each) {
    JournalEntry entry;
    // Only whole lines count: the bytes after the last newline are a line still being written,
    // or cut short, or the zeros of the file's room not used yet.
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;
         bytes.remove_prefix(end + 1))
        if (ParseLine(bytes.substr(0, end), entry) && !each(entry))
            return false;
    return true;
}

std::vector<JournalEntry> ParseJournal(std::string_view bytes) {
    std::vector<JournalEntry> entries;
    ForEachJournalEntry(bytes, [&entries](const JournalEntry& entry) {
        entries.push_back(entry);
        return true;
    });
    return entries;
}

} // namespace dalmiro
