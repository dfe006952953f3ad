#pragma once
// File names as the program shows them. File dialogs give a path in the local file-system
// encoding (UTF-8 on Linux, the ANSI code page on Windows); messages and a dialog's proposed name
// are the program's text (GBK).
#include "util/text.h"

#include <string>
#include <string_view>

namespace dalmiro {

// The path as GBK text; characters GBK cannot hold become '?'.
Text FileNameText(std::string_view localPath);

// The other way: a name made of the program's text (a seed keyword in a file name) in the local
// file-system encoding.
std::string LocalFileName(std::string_view gbkText);

// Whether the GBK text can name a file inside a folder on every system the program runs on: not
// empty, no control character and none of \ / : * ? " < > | (read character by character, so
// the second byte of a Chinese character, which may be 0x5C or 0x7C, never counts), and not
// "." or "..".
bool IsPlainFileName(std::string_view gbkText);

} // namespace dalmiro
