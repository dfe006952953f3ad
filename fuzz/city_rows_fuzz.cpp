// Button "城市处理" on fuzzed pastes: the fast count (CityRows) against its definition written out
// plainly (CityRowsPlain) on pastes small enough for the quadratic definition, and the fast
// count alone on larger ones, where the rows must still be the paste's own lines, in line order,
// each counted at least once.
//
// Input: a byte of choices, then the paste. With the choice's lowest bit set each byte of the
// paste stands for one of a few pieces that stress the GBK search rule (two-byte characters whose
// bytes are all lead bytes, trail bytes that look like ASCII letters, lone lead bytes, letters in
// both cases, "-1", digits and line ends), so that short inputs hold many lines that overlap.
#include "fuzz_check.h"
#include "region_tab/city_ranking.h"
#include "region_tab/region_counts.h"

#include <cstdint>

namespace dalmiro::fuzz {
namespace {

constexpr std::string_view kPieces[] = {
    "\r\n",     "\r\n", "\r\n",
    "\xB1\xB1", // 北: both bytes are lead bytes
    "\xBE\xA9", // 京
    "\xB1\xC1", // 绷: read from its second byte, 绷绷 holds 帘
    "\xC1\xB1", // 帘
    "\x81\x41", // a trail byte 'A'
    "\x81\x61", // a trail byte 'a'
    "\xB1",     // a lone lead byte
    "a",        "A",    "b",    "B", "-", "1", "2", "\r", "\n", "-1",
};

// Pastes up to this long are checked against the definition; it scans the whole text once per
// line.
constexpr std::size_t kPlainLimit = 600;

std::string PasteOf(std::string_view bytes, bool pieces) {
    if (!pieces) {
        return std::string(bytes);
    }
    std::string paste;
    for (const char c : bytes) {
        paste += kPieces[static_cast<unsigned char>(c) % std::size(kPieces)];
    }
    return paste;
}

} // namespace
} // namespace dalmiro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dalmiro;
    using namespace dalmiro::fuzz;
    FuzzInput input(data, size);
    const bool pieces = (input.Byte() & 1) != 0;
    const std::string paste = PasteOf(input.Rest(), pieces);

    const std::vector<RegionRow> rows = CityRows(paste);
    if (paste.size() <= kPlainLimit) {
        FUZZ_CHECK(rows == CityRowsPlain(paste));
    }
    const Text text = RemoveDigits(paste);
    const std::vector<std::string_view> lines = SplitPastedLines(text);
    int previous = 0;
    for (const RegionRow& row : rows) {
        FUZZ_CHECK(row.number > previous);
        FUZZ_CHECK(static_cast<std::size_t>(row.number) <= lines.size());
        FUZZ_CHECK(row.name == lines[static_cast<std::size_t>(row.number) - 1]);
        FUZZ_CHECK(row.count >= 1);
        previous = row.number;
    }
    return 0;
}
