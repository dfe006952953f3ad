#pragma once
// The fixed texts of MainWindow's own commands, each written once (UTF-8 literals).
#include <string_view>

namespace dalmiro::main_window_texts {

// The update offer at start-up, in its own box.
inline constexpr std::string_view kUpdateOffer = "检测已有新版本，是否要更新？";
inline constexpr std::string_view kUpdateOfferCaption = "友情提醒";
// The offer was taken, but the page names an update address off the maker's own host.
inline constexpr std::string_view kUpdateAddressRefused =
    "更新地址不在官网上，没有打开；请到官网下载新版本。";

inline constexpr std::string_view kRestartFailed =
    "程序重启失败：无法启动重启脚本，请手动重新打开程序。";

} // namespace dalmiro::main_window_texts
