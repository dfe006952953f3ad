#pragma once
// File names as the program shows them. File dialogs give a path in the local file-system
// encoding (UTF-8 on Linux, the ANSI code page on Windows); messages and a dialog's proposed name
// are the program's text (GBK).
#include "util/text.h"

#include <string_view>

namespace dalmiro {

// The path as GBK text; characters GBK cannot hold become '?'.
Text FileNameText(std::string_view localPath);

} // namespace dalmiro
