#pragma once
// How the program names a control or a menu item: always together with its window, since both
// windows own controls named `超级列表框1`, `通用对话框1`, `通用对话框2` and `气球提示框1`, and
// menu items named "复制关键词", "清空数据" and "导出关键词". The names are the identifiers of
// the window layouts (UTF-8 literals); each is written once, in its window's controls header.
#include "app/window_id.h"

#include <string_view>

namespace dalmiro {

struct ControlId {
    WindowId window = WindowId::Main;
    std::string_view name;

    friend constexpr bool operator==(const ControlId&, const ControlId&) = default;
};

// A menu or menu item, by its caption within its window (captions are shown exactly as written,
// trailing spaces included).
struct MenuId {
    WindowId window = WindowId::Main;
    std::string_view caption;

    friend constexpr bool operator==(const MenuId&, const MenuId&) = default;
};

} // namespace dalmiro
