#!/bin/sh
# Makes the README's picture of tab "地域排行" from the real program on the substitute services
# (--simulator), inside a virtual X server of its own: a few hundred order lines go onto the X
# clipboard with LF line ends (as a Linux program copies them) and are pasted into the box with
# Ctrl+V, then "省份处理" and "城市处理" are clicked and the list is scrolled to where the province
# rows end and the city rows begin.
#
# usage: docs/region_tab_picture.sh [BUILD_DIR] [OUT]    (defaults: build, docs/region_tab.png)
# Needs the targets dalmiro and city_ranking_tool built in BUILD_DIR, and Xvfb, xdotool, xclip and
# python3 (scripts/install-deps installs them).
set -eu

build=${1:-build}
out=${2:-docs/region_tab.png}
for program in "$build/src/dalmiro" "$build/bench/city_ranking_tool"; do
    if [ ! -x "$program" ]; then
        echo "missing $program: cmake --build $build --target $(basename "$program")" >&2
        exit 1
    fi
done
for tool in Xvfb xdotool xclip python3 iconv; do
    command -v "$tool" >/dev/null || { echo "missing $tool: bash scripts/install-deps" >&2; exit 1; }
done

. "$(dirname "$0")/virtual_screen.sh"

"$build/bench/city_ranking_tool" write "$work/paste.gbk" 300 regions
iconv -f GBK -t UTF-8 "$work/paste.gbk" | tr -d '\r' >"$work/paste.txt"

start_program "$build"

click_at 303 53 # the tab header "地域排行"
settle

xclip -quiet -selection clipboard -i "$work/paste.txt" 2>/dev/null &
clip_pid=$!
click_at $(at 11 212 205 117) # 编辑框3
xdotool key ctrl+v
settle
click_at $(at 227 220 80 32) # 省份处理
settle
click_at $(at 227 292 80 32) # 城市处理
settle
# Nine turns of the wheel over the list (three rows each): the last provinces and the first
# cities.
xdotool mousemove --window "$window" $(at 11 36 301 165) click --repeat 9 --delay 50 5
xdotool mousemove 1200 780 # the pointer out of the picture
settle

save_window "$window" "$out"
echo "saved $out"
