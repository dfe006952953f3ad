/*
 * Builds the synthetic result rows the list benchmarks share, and turns them into one column's
 * texts or into tab-separated text. MakeListRows draws every figure from a generator with a fixed
 * seed, so the same count always yields the same rows. ColumnTexts and ToTabSeparated only read
 * rows shaped like the ones it returns.
 */
#include "list_rows.h"

#include <cstdint>
#include <random>
#include <string>

namespace dalmiro::bench {
namespace {

// Tenths become text with one decimal place: 987 gives "98.7" and 5 gives "0.5".
std::string Decimal(std::uint32_t tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace

std::vector<std::vector<Text>> MakeListRows(int count) {
    const Text stems[] = {Gbk("连衣裙"), Gbk("半身裙"), Gbk("衬衫女"), Gbk("牛仔裤"),
                          Gbk("夏季新款")};
    // The fixed seed and the fixed order of draws within each row decide every value, so
    // reordering or adding a push_back changes all the rows after it.
    std::mt19937 random(12345);
    std::vector<std::vector<Text>> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::vector<Text> row;
        row.reserve(kListColumns);
        row.push_back(std::to_string(i + 1));
        // Two of the five stems, possibly the same one twice, plus a number below 1000, so
        // keywords repeat across the 100,000 rows.
        Text keyword = stems[random() % 5];
        keyword += stems[random() % 5];
        keyword += std::to_string(random() % 1000);
        row.push_back(std::move(keyword));
        row.push_back(Decimal(random() % 1000)); // kSortColumn
        row.push_back(std::to_string(random() % 50000));
        row.push_back(Decimal(random() % 100000));
        // The fraction is not zero-padded: a draw of 7 gives ".7" and a draw of 70 gives ".70".
        row.push_back(std::to_string(random() % 3000) + "." + std::to_string(random() % 100));
        row.push_back(std::to_string(random() % 100000));
        row.push_back(Decimal(random() % 500));
        row.push_back(Decimal(random() % 500));
        row.push_back(Decimal(random() % 20000));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Text> ColumnTexts(const std::vector<std::vector<Text>>& rows, int column) {
    std::vector<Text> texts;
    texts.reserve(rows.size());
    for (const auto& row : rows) {
        // Every row must have more than `column` cells; the index is not checked.
        texts.push_back(row[static_cast<std::size_t>(column)]);
    }
    return texts;
}

Text ToTabSeparated(const std::vector<std::vector<Text>>& rows) {
    Text text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A tab goes before each field but the first, so no line ends in a tab; each row, the
            // last included, ends with LF.
            if (c > 0) {
                text += '\t';
            }
            text += row[c];
        }
        text += '\n';
    }
    return text;
}

} // namespace dalmiro::bench
