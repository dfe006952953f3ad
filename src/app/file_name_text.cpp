#include "app/file_name_text.h"

#include <string_view>

namespace dalmiro {

Text FileNameText(std::string_view localPath) {
#ifdef _WIN32
    // The ANSI code page of a Chinese Windows is GBK already.
    return Text(localPath);
#else
    return Utf8ToGbk(localPath);
#endif
}

std::string LocalFileName(std::string_view gbkText) {
#ifdef _WIN32
    return std::string(gbkText);
#else
    return GbkToUtf8(gbkText);
#endif
}

bool IsPlainFileName(std::string_view gbkText) {
    if (gbkText.empty() || gbkText == "." || gbkText == "..")
        return false;
    constexpr std::string_view kRefused = "\\/:*?\"<>|";
    for (std::size_t i = 0; i < gbkText.size(); ++i) {
        const auto byte = static_cast<unsigned char>(gbkText[i]);
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < gbkText.size()) {
            ++i; // a double-byte character: its second byte is no character of its own
            continue;
        }
        if (byte < 0x20 || byte == 0x7F || kRefused.find(static_cast<char>(byte)) != kRefused.npos)
            return false;
    }
    return true;
}

} // namespace dalmiro
