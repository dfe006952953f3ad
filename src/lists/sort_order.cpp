#include "lists/sort_order.h"

#include "lists/counted_sequence.h"
#include "util/numbers.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

// The insertion. Rows are taken in list order; each key x is placed among the k keys placed so
// far (positions 1 to k, ascending):
//   - k = 0: position 1;
//   - x not below the last key (x - key(k) >= -ε): after it, position k + 1;
//   - otherwise, x not above the first key (x - key(1) <= ε): before it, position 1;
//   - otherwise a binary search between lo = 1 and hi = k: while lo < hi - 1, probe
//     mid = (lo + hi) / 2; a key equal to key(mid) (|x - key(mid)| <= ε) goes right after it and
//     ends the search; x not below key(mid) moves lo to mid, else hi moves to mid; the position
//     is lo + 1.
// Ties therefore depend on the probe path, and "equal within ε" is not transitive (1 and
// 1 + 1.2e-7 differ, both equal 1 + 0.6e-7), so no stable sort gives this order. The fast order
// replays the same probes on a sequence that reads and inserts by position in O(log n).

namespace dalmiro {
namespace {

// The three comparisons of the insertion, written once for both implementations.
bool NotBelow(double x, double y) {
    return AtLeast(x, y);
}
bool Above(double x, double y) {
    return GreaterThan(x, y);
}
bool Equal(double x, double y) {
    return AtMost(x, y) && AtLeast(x, y);
}

std::vector<int> InDirection(std::vector<int> ascending, SortDirection direction) {
    if (direction == SortDirection::kDescending) {
        std::reverse(ascending.begin(), ascending.end());
    }
    return ascending;
}

// 1-based insertion position of `text` among `placed` (key texts, 1-based positions held at
// 0-based indexes), reading each probed key as a number at the probe.
std::size_t InsertionPositionByText(const std::vector<std::string_view>& placed,
                                    std::string_view text) {
    const std::size_t k = placed.size();
    const auto key = [&placed](std::size_t position) { return TextToNumber(placed[position - 1]); };
    const double x = TextToNumber(text);
    if (k == 0) {
        return 1;
    }
    if (NotBelow(x, key(k))) {
        return k + 1;
    }
    if (!Above(x, key(1))) {
        return 1;
    }
    std::size_t lo = 1;
    std::size_t hi = k;
    while (lo < hi - 1) {
        const std::size_t mid = (lo + hi) / 2;
        const double y = key(mid);
        if (Equal(x, y)) {
            lo = mid;
            break;
        }
        if (NotBelow(x, y)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo + 1;
}

// The same search over a counted sequence of numbers; 0-based insertion index.
template <typename Sequence> int InsertionIndex(const Sequence& placed, double x) {
    const int k = placed.Size();
    if (k == 0) {
        return 0;
    }
    if (NotBelow(x, placed.KeyAt(k - 1))) {
        return k;
    }
    if (!Above(x, placed.KeyAt(0))) {
        return 0;
    }
    int lo = 1; // 1-based positions, as in the search's definition
    int hi = k;
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        const double y = placed.KeyAt(mid - 1);
        if (Equal(x, y)) {
            lo = mid;
            break;
        }
        if (NotBelow(x, y)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo; // position lo + 1
}

} // namespace

std::vector<int> ColumnSortOrder(std::span<const Text> keys, SortDirection direction) {
    lists_detail::CountedSequence<> placed(keys.size());
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const double x = TextToNumber(keys[row]);
        placed.Insert(InsertionIndex(placed, x), x, static_cast<int>(row));
    }
    return InDirection(placed.Rows(), direction);
}

std::vector<int> ColumnSortOrderByInsertion(std::span<const Text> keys, SortDirection direction) {
    std::vector<std::string_view> sortedKeys;
    std::vector<int> sortedRows;
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const std::size_t position = InsertionPositionByText(sortedKeys, keys[row]);
        sortedKeys.insert(sortedKeys.begin() + static_cast<std::ptrdiff_t>(position - 1),
                          keys[row]);
        sortedRows.insert(sortedRows.begin() + static_cast<std::ptrdiff_t>(position - 1),
                          static_cast<int>(row));
    }
    return InDirection(std::move(sortedRows), direction);
}

} // namespace dalmiro
