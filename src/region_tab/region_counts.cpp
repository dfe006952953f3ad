/*
 * Computes the rows of the region list. Province rows count each fixed name in the paste, and city
 * rows count each distinct non-empty line of the digit-free paste in that same text. All searching
 * goes through FindText, and CountOccurrences is the counting loop both use.
 */
#include "region_tab/region_counts.h"

#include "util/gbk_find.h"

#include <string>

namespace dalmiro {

std::vector<Text> RegionRowCells(const RegionRow& row) {
    return {std::to_string(row.number), row.name, std::to_string(row.count)};
}

int CountOccurrences(std::string_view text, std::string_view name, LetterCase letterCase) {
    int p = FindText(text, name, 1, letterCase);
    if (p == -1) {
        return 0;
    }
    int count = 1;
    for (;;) {
        int q = FindText(text, name, p + 1, letterCase);
        if (q == -1) {
            // A search from p + 2 pairs the double-byte characters differently from one at p + 1,
            // so it can find a match that the first search passed over.
            q = FindText(text, name, p + 2, letterCase);
        }
        if (q == -1) {
            return count;
        }
        ++count;
        p = q;
    }
}

std::vector<RegionRow> ProvinceRows(std::string_view text) {
    std::vector<RegionRow> rows;
    rows.reserve(kProvinceNames.size());
    for (std::size_t i = 0; i < kProvinceNames.size(); ++i) {
        rows.push_back(ProvinceRow(text, i));
    }
    return rows;
}

RegionRow ProvinceRow(std::string_view text, std::size_t index) {
    // The literal is UTF-8, while the paste and the row names are GBK.
    Text name = Gbk(kProvinceNames[index]);
    const int count = CountOccurrences(text, name, LetterCase::Ignore);
    return {static_cast<int>(index) + 1, std::move(name), count};
}

Text RemoveDigits(std::string_view text) {
    // "-1" pieces first, left to right, without rescanning what a removal joins: "--11" becomes
    // "-1" here and "-" once the digits are gone.
    Text result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both bytes of "-1" are skipped: "a-12" becomes "a2" here and "a" once the digits are
        // gone.
        if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '1') {
            ++i;
        } else {
            result += text[i];
        }
    }
    // Removing "0", then "1", ... then "9" leaves the text without any digit: no removal can join
    // bytes into a new digit.
    std::erase_if(result, [](char c) { return c >= '0' && c <= '9'; });
    return result;
}

std::vector<std::string_view> SplitPastedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The text "a\r\n\r\nb" gives "a", "" and "b"; the text "a\r\n" gives only "a".
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::vector<RegionRow> CityRowsPlain(std::string_view pasted) {
    const Text text = RemoveDigits(pasted);
    // The views point into `text`, which as a local outlives them.
    const std::vector<std::string_view> lines = SplitPastedLines(text);
    std::vector<RegionRow> rows;
    Text seenNames;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        if (line.empty()) {
            continue; // no count exists for an empty name; the line gives no row
        }
        const int count = CountOccurrences(text, line, LetterCase::Ignore);
        // Kept names are joined without separators. After "ab" and "cd" are kept, a line "bc" is
        // found in "abcd" and gives no row.
        if (FindText(seenNames, line, 1, LetterCase::Exact) == -1) {
            // The number counts every line, empty ones included.
            rows.push_back({static_cast<int>(k) + 1, Text(line), count});
            seenNames += line;
        }
    }
    return rows;
}

} // namespace dalmiro
