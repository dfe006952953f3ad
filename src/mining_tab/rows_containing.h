#pragma once
// Which keywords contain a word, for "去除包含关键词".
#include "util/text.h"

#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

// The 0-based positions of the keywords that contain `word`, ascending. The search compares bytes
// exactly (letter case counts) and steps over GBK double-byte characters as units, so a match
// never starts inside a Chinese character. An empty word is contained in nothing.
std::vector<int> RowsContaining(std::span<const Text> keywords, std::string_view word);

} // namespace dalmiro
