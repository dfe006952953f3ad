/*
 * Collects, in list order, the index of every keyword in which FindText finds the word; FindText
 * returns −1 when there is no match.
 */
#include "mining_tab/rows_containing.h"

#include "util/gbk_find.h"

namespace dalmiro {

std::vector<int> RowsContaining(std::span<const Text> keywords, std::string_view word) {
    std::vector<int> rows;
    for (std::size_t row = 0; row < keywords.size(); ++row) {
        if (FindText(keywords[row], word) != -1)
            rows.push_back(static_cast<int>(row));
    }
    return rows;
}

} // namespace dalmiro
