#pragma once
// Keyword text files: one keyword a line, GBK, no byte-order mark. The keyword exports of both
// lists write them; the keyword imports of both lists read them.
#include "util/text.h"

#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

// Each keyword followed by CR LF, the last one included; nothing else.
void WriteKeywordFile(std::ostream& out, std::span<const Text> keywords);

// The keywords of a file's bytes, one per line, as both imports read them:
//   - a line ends at LF, and a CR right before that LF is dropped; a CR anywhere else stays in
//     the keyword;
//   - a zero byte or a Ctrl-Z (0x1A) ends the file; the bytes before it on its line still make
//     a keyword;
//   - a last line without a line break is read; a final line break gives no empty keyword;
//   - empty lines in between are empty keywords; nothing is trimmed or de-duplicated.
// None of LF, CR, zero or Ctrl-Z can be the second byte of a GBK character, so reading byte by
// byte never cuts a character in two.
std::vector<Text> ReadKeywordLines(std::string_view bytes);

// ReadKeywordLines over everything `in` holds from its current position.
std::vector<Text> ReadKeywordFile(std::istream& in);

} // namespace dalmiro
