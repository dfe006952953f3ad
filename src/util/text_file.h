#pragma once
// Text files as merchants' editors write them, read into the program's GBK text. Editors and
// spreadsheet programs save "plain text" as GBK (the ANSI code page of a Chinese Windows), as
// UTF-8 with or without a byte-order mark, or as UTF-16 with one (Excel's "Unicode text").
#include "util/text.h"

#include <string_view>

namespace dalmiro {

enum class TextFileEncoding { Gbk, Utf8, Utf8WithBom, Utf16LeWithBom, Utf16BeWithBom };

// How the bytes are read: a byte-order mark names its encoding (UTF-8 EF BB BF, UTF-16LE FF FE,
// UTF-16BE FE FF); without one, UTF-8 when the bytes are well-formed UTF-8 and hold at least one
// non-ASCII character, otherwise GBK (ASCII alone reads the same either way).
TextFileEncoding DetectTextFileEncoding(std::string_view bytes);

// The bytes as GBK text in that encoding, its byte-order mark left out. Every character is kept,
// zero characters included; one GBK cannot hold, or a malformed sequence, becomes '?'. A last odd
// byte of UTF-16 (half a unit) is dropped.
Text TextFileToGbk(std::string_view bytes, TextFileEncoding encoding);

// Where the text in a file's bytes ends: at its first zero character or Ctrl-Z (0x1A), read as a
// whole character of the file's encoding (in UTF-16, which its byte-order mark names, a two-byte
// unit; otherwise a byte, which no GBK or UTF-8 character holds inside). npos when there is none.
std::size_t TextFileEnd(std::string_view bytes);

// How many of the bytes make whole lines: those up to and including the last line break (LF or a
// CR alone, a whole character of the file's encoding as above); 0 when there is none.
std::size_t WholeLinesLength(std::string_view bytes);

} // namespace dalmiro
