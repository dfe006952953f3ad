#pragma once
// Keyword text files: one keyword a line. The keyword exports of both lists write them in GBK
// without byte-order mark; the keyword imports of both lists read them in whatever encoding the
// merchant's editor saved them (util/text_file.h).
#include "util/text.h"

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace dalmiro {

// Each keyword followed by CR LF, the last one included; nothing else.
void WriteKeywordFile(std::ostream& out, std::span<const Text> keywords);

// The keywords of a file's bytes, one per line, as GBK, as both imports read them:
//   - the bytes are read in their encoding: one a byte-order mark names (UTF-8, UTF-16LE or
//     UTF-16BE), else UTF-8 when they are well-formed UTF-8 with a non-ASCII character, else
//     GBK; characters GBK cannot hold become '?';
//   - a zero character or a Ctrl-Z (0x1A) ends the file; the text before it on its line still
//     makes a keyword;
//   - a line ends at CR LF, at LF or at a CR alone;
//   - a blank line (nothing, or only spaces, tabs and full-width spaces) gives no keyword; the
//     others are kept as they are, neither trimmed nor de-duplicated.
// None of LF, CR, zero or Ctrl-Z can be a byte of a GBK double-byte character, so splitting the
// GBK text byte by byte never cuts a character in two. At most `most` keywords, the first ones.
std::vector<Text> ReadKeywordLines(std::string_view bytes,
                                   std::size_t most = std::numeric_limits<std::size_t>::max());

// ReadKeywordLines over everything `in` holds from its current position.
std::vector<Text> ReadKeywordFile(std::istream& in);

} // namespace dalmiro
