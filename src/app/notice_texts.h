#pragma once
// The one-line messages that commands of several windows and tabs show, each written once. Texts
// are UTF-8 literals; they go through Gbk() where they enter the program's text.
#include <string_view>

namespace dalmiro::notice_texts {

// Caption of every message box unless a command names another.
inline constexpr std::string_view kCaption = "信息：";

// The sign-in line: one text for the whole program.
inline constexpr std::string_view kSignIn =
    "尚未登录直通车：请在“登录直通车”页登录后，再切换到其他页。";

inline constexpr std::string_view kBackOfficeUnreachable = "无法连接直通车后台，请稍后再试。";
inline constexpr std::string_view kBackOfficeRefused = "直通车后台未能处理请求，请稍后再试。";
inline constexpr std::string_view kBackOfficeUnreadable =
    "直通车后台的回复过大或无法读取，已放弃，请稍后再试。";
// An id or the page token that the back office gave holds characters no id or token has: the
// request was not sent.
inline constexpr std::string_view kBackOfficeValueInvalid =
    "直通车后台给出的ID或登录凭证格式不对，请求未发送。";

// The choices of the tab "直通车分析" that back-office commands need.
inline constexpr std::string_view kPickCampaign = "请先选择推广计划。";
inline constexpr std::string_view kPickItem = "请先选择推广宝贝。";

} // namespace dalmiro::notice_texts
