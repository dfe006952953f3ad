#pragma once
// The grade words of the ranking list's "类型" column, from the lowest grade to the highest. The
// analysis writes them and the batch bid's rule by grade reads them, so both name a grade alike.
// UTF-8 literals; they go through Gbk() where they enter the program's text.
#include <string_view>

namespace dalmiro::grade_words {

inline constexpr std::string_view kPoor = "很差";
inline constexpr std::string_view kFair = "一般";
inline constexpr std::string_view kGood = "很好";
inline constexpr std::string_view kAdvanced = "高级词";
inline constexpr std::string_view kTop = "神祠";

} // namespace dalmiro::grade_words
