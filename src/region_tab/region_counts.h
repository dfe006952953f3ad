#pragma once
// The computations behind tab "地域排行": how often each province, or each distinct line of the
// pasted text, occurs in that text. Pure functions: texts in, rows of `超级列表框4` out.
#include "util/gbk_find.h"
#include "util/text.h"

#include <array>
#include <string_view>
#include <vector>

namespace dalmiro {

// One row of the region list: 序号, 城市, 热度.
struct RegionRow {
    int number = 0; // the name's place in the province list, or its line number in the paste
    Text name;      // GBK
    int count = 0;  // occurrences of the name in the text

    bool operator==(const RegionRow&) const = default;
};

// The row's cells in column order, numbers as decimal text.
std::vector<Text> RegionRowCells(const RegionRow& row);

// How often `name` occurs in `text`, overlapping occurrences included. Finds the first occurrence
// from the start; then, from each occurrence p, searches again from p + 1 and, when that finds
// nothing, from p + 2. Every search follows FindText: no match starts on the second byte of a
// double-byte character counted from where that search begins, and with LetterCase::Ignore ASCII
// letters are folded. An empty name counts 0 (by the rule above it would never end).
int CountOccurrences(std::string_view text, std::string_view name, LetterCase letterCase);

// The 32 province-level names the province count looks for, in list order (UTF-8 literals).
inline constexpr std::array<std::string_view, 32> kProvinceNames = {
    "北京", "河北", "山西", "内蒙古", "辽宁", "吉林", "黑龙江", "上海", "江苏", "浙江", "福建",
    "安徽", "山东", "河南", "湖北",   "湖南", "江西", "广东",   "海南", "广西", "重庆", "四川",
    "云南", "贵州", "陕西", "甘肃",   "青海", "宁夏", "新疆",   "台湾", "香港", "澳门"};

// Button "省份处理": one row per province name, numbered 1 to 32 in list order, with its count in
// `text` (letter case ignored).
std::vector<RegionRow> ProvinceRows(std::string_view text);
// The row of the province kProvinceNames[index] (numbered index + 1), as ProvinceRows gives it.
RegionRow ProvinceRow(std::string_view text, std::size_t index);

// The paste without its numbers: every "-1" removed, then every "0", "1", ... "9" in that order
// (a minus sign stays unless a 1 follows it).
Text RemoveDigits(std::string_view text);

// The lines of a text that ends its lines with CR LF: every piece before a CR LF, an empty one
// too, and the piece after the last CR LF when it is not empty. The views point into `text`.
std::vector<std::string_view> SplitPastedLines(std::string_view text);

// Button "城市处理", written as it is defined: the digits are removed; each line k that is not
// empty is counted in the digit-free text (letter case ignored), and gives the row (k, line,
// count) unless it occurs in the names kept so far, joined without separators and searched with
// letter case compared exactly; a kept line joins those names. Quadratic in the length of the
// text: this is the reference for CityRows (city_ranking.h), which gives the same rows.
std::vector<RegionRow> CityRowsPlain(std::string_view pasted);

} // namespace dalmiro
