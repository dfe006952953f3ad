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

work=$(mktemp -d)
xvfb_pid= app_pid= clip_pid=
cleanup() {
    for pid in $clip_pid $app_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The screen is kept as an XWD file in $work; the display number arrives once the server is up.
Xvfb -displayfd 3 -screen 0 1280x800x24 -fbdir "$work" -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "the virtual X server did not start" >&2; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY

screen_sum() { md5sum <"$work/Xvfb_screen0"; }
# Waits until the screen has not changed for a second (at most $1 seconds, 30 unless given): the
# program has done what the last action asked and painted it.
settle() {
    previous= steady=0
    for _ in $(seq $((${1:-30} * 4))); do
        now=$(screen_sum)
        if [ "$now" = "$previous" ]; then
            steady=$((steady + 1))
            [ "$steady" -ge 4 ] && return 0
        else
            steady=0
        fi
        previous=$now
        sleep 0.25
    done
}

"$build/src/dalmiro" --simulator >"$work/dalmiro.log" 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Dalmiro' | head -n 1)
[ -n "$window" ] || { echo "the main window did not show" >&2; exit 1; }
settle

# Places inside the window: the tab headers, the sign-in button of the page in the browser view,
# then each control's centre, from its geometry in the window layout
# (app/main_window_layout.cpp) plus where the tab page begins in the window.
page_x=1 page_y=66
at() { # control x y width height -> the centre in window coordinates
    echo $((page_x + $1 + $3 / 2)) $((page_y + $2 + $4 / 2))
}
click_at() {
    xdotool mousemove --window "$window" $1 $2 click ${3:-1}
}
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

eval "$(xdotool getwindowgeometry --shell "$window")"
python3 - "$work/Xvfb_screen0" "$out" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF'
# The window's part of the XWD screen file as a PNG (24-bit colour, 32 bits a pixel).
import struct, sys, zlib

source, target = sys.argv[1], sys.argv[2]
x0, y0, width, height = (int(v) for v in sys.argv[3:7])
data = open(source, "rb").read()
header = struct.unpack(">25I", data[:100])
header_size, byte_order, bits_per_pixel, line_bytes, colours = (
    header[0], header[7], header[11], header[12], header[19])
if bits_per_pixel != 32:
    sys.exit(f"unexpected {bits_per_pixel} bits a pixel")
pixels = data[header_size + 12 * colours:]
rows = []
for y in range(y0, y0 + height):
    line = pixels[y * line_bytes + x0 * 4:y * line_bytes + (x0 + width) * 4]
    # Least significant byte first: blue, green, red, unused; otherwise the other way round.
    b, g, r = (line[0::4], line[1::4], line[2::4]) if byte_order == 0 else \
              (line[3::4], line[2::4], line[1::4])
    rgb = bytearray(width * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = r, g, b
    rows.append(b"\0" + bytes(rgb))

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

with open(target, "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n")
    png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    png.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
    png.write(chunk(b"IEND", b""))
EOF
echo "saved $out"
