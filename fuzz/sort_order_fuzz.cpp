// The row order of a column sort: the fast order (ColumnSortOrder) against the insertion it
// replays (ColumnSortOrderByInsertion), over fuzzed columns, both directions. The order must be
// the same and a permutation of the rows.
//
// Input: a byte of choices (direction; how the keys are read), then the keys. Read plainly, the
// keys are the lines of the input. Read as pieces, each byte stands for one of a few key texts
// that lie within the comparison's tolerance of each other or are no number at all, so that short
// inputs make long columns full of near ties.
#include "fuzz_check.h"
#include "lists/sort_order.h"

#include <cstdint>

namespace dalmiro::fuzz {
namespace {

constexpr std::string_view kKeys[] = {
    "1", "1.00000006", "1.00000012", "0.99999994", "0.99999988", "2",    "-1",  "0",  "-0",
    "",  "abc",        "1e400",      "-1e400",     "\xA3\xB1",   "1e-7", "3.5", "10", "9.9999999",
};

// Columns up to this long are checked against the insertion; it shifts the column on every row.
constexpr std::size_t kPlainLimit = 1000;

std::vector<Text> KeysOf(std::string_view bytes, bool pieces) {
    std::vector<Text> keys;
    if (pieces) {
        for (const char c : bytes) {
            keys.emplace_back(kKeys[static_cast<unsigned char>(c) % std::size(kKeys)]);
        }
        return keys;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        keys.emplace_back(bytes.substr(start, end - start));
    }
    keys.emplace_back(bytes.substr(start));
    return keys;
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    using namespace dalmiro::fuzz;
    FuzzInput input(data, size);
    const unsigned char choices = input.Byte();
    const SortDirection direction =
        (choices & 1) != 0 ? SortDirection::kDescending : SortDirection::kAscending;
    const std::vector<Text> keys = KeysOf(input.Rest(), (choices & 2) != 0);

    const std::vector<int> order = ColumnSortOrder(keys, direction);
    FUZZ_CHECK(order.size() == keys.size());
    std::vector<bool> placed(keys.size(), false);
    for (const int row : order) {
        FUZZ_CHECK(row >= 0 && static_cast<std::size_t>(row) < keys.size() && !placed[row]);
        placed[static_cast<std::size_t>(row)] = true;
    }
    if (keys.size() <= kPlainLimit) {
        FUZZ_CHECK(order == ColumnSortOrderByInsertion(keys, direction));
    }
    return 0;
}
