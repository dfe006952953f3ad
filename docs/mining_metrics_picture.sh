#!/bin/sh
# Makes the README's picture of the mining list after "获取数据" from the real program on the
# substitute services (--simulator), inside a virtual X server of its own, driven the way a
# merchant uses it: the sign-in button of the back office's page is clicked in the browser view,
# the tab "淘词分析" chosen (which fetches the page token), the seed pasted into "关键词：" with
# Ctrl+V, "模式二(长尾词)" at depth "一级" chosen and "自动淘词" clicked, its message closed with
# Enter; then the profit and a delay of 0 are typed, and "获取数据" is chosen from the list's popup
# menu (a right click on a row, Down, Enter). Once the run has ended the list is scrolled past the
# row the right click selected, and the window is saved.
#
# usage: docs/mining_metrics_picture.sh [BUILD_DIR] [OUT]   (defaults: build, docs/mining_metrics.png)
# Needs the target dalmiro built in BUILD_DIR, and Xvfb, xdotool, xclip and python3
# (scripts/install-deps installs them).
set -eu

build=${1:-build}
out=${2:-docs/mining_metrics.png}
if [ ! -x "$build/src/dalmiro" ]; then
    echo "missing $build/src/dalmiro: cmake --build $build --target dalmiro" >&2
    exit 1
fi
for tool in Xvfb xdotool xclip python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: bash scripts/install-deps" >&2; exit 1; }
done

. "$(dirname "$0")/virtual_screen.sh"

start_program "$build"

# Selects the edit box's text and types over it.
type_into() { # x y text
    click_at $1 $2
    xdotool key ctrl+a
    xdotool type "$3"
}

click_at 202 265 # "登 录" on the back office's sign-in page
settle
click_at 222 53 # the tab header "淘词分析"
settle

printf '%s' 连衣裙 >"$work/seed.txt"
xclip -quiet -selection clipboard -i "$work/seed.txt" 2>/dev/null &
clip_pid=$!
click_at $(at 53 28 86 24) # 编辑框_关键词
xdotool key ctrl+a ctrl+v
click_at $(at 582 40 110 16) # 模式二(长尾词)
click_at $(at 694 35 65 20)  # 组合框1, its list opens
settle 5
xdotool key Home Return # "一级"
settle 5
click_at $(at 431 28 60 24) # 自动淘词
settle 60
xdotool key Return # its message
settle

type_into $(at 202 28 40 24) 30 # 产品利润
type_into $(at 295 28 40 24) 0  # 时延
click_at 100 165 3              # a right click on the first row: the popup menu
settle 5
xdotool key Down Return # "获取数据"
settle 120

# Three turns of the wheel over the list (three rows each): the selected first row goes out of
# sight.
xdotool mousemove --window "$window" $(at 8 60 755 280) click --repeat 3 --delay 50 5
xdotool mousemove 1200 780 # the pointer out of the picture
settle

save_window "$window" "$out"
echo "saved $out"
