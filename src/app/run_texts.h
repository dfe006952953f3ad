#pragma once
// The lines the run model gives the merchant when a command cannot start or act because a run is
// going, each written once (UTF-8; they go through Gbk() where they enter the program's text). The
// run's name goes between the corner brackets: "「开始查询」正在进行，请等它结束或先停止。".
#include <string_view>

namespace dalmiro::run_texts {

inline constexpr std::string_view kNameOpen = "「";
inline constexpr std::string_view kNameClose = "」";
// The run in the way has a stop command.
inline constexpr std::string_view kGoingStoppable = "正在进行，请等它结束或先停止。";
// The run in the way ends by itself only.
inline constexpr std::string_view kGoing = "正在进行，请等它结束。";
// The run in the way was asked to stop and ends at its next step.
inline constexpr std::string_view kStopping = "正在停止，请稍候再试。";

} // namespace dalmiro::run_texts
