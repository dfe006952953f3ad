#include "app/file_name_text.h"

namespace dalmiro {

Text FileNameText(std::string_view localPath) {
#ifdef _WIN32
    // The ANSI code page of a Chinese Windows is GBK already.
    return Text(localPath);
#else
    return Utf8ToGbk(localPath);
#endif
}

} // namespace dalmiro
