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
# Waits until the screen has not changed for a second (at most 30 s): the program has done what
# the last action asked and painted it.
settle() {
    previous= steady=0
    for _ in $(seq 120); do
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

"$build/bench/city_ranking_tool" write "$work/paste.gbk" 300 regions
iconv -f GBK -t UTF-8 "$work/paste.gbk" | tr -d '\r' >"$work/paste.txt"

"$build/src/dalmiro" --simulator >"$work/dalmiro.log" 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Dalmiro' | head -n 1)
[ -n "$window" ] || { echo "the main window did not show" >&2; exit 1; }
settle

# Places inside the window: the tab's header, then each control's centre, from its geometry in
# the window layout (app/main_window_layout.cpp) plus where the tab page begins in the window.
page_x=1 page_y=66
at() { # control x y width height -> the centre in window coordinates
    echo $((page_x + $1 + $3 / 2)) $((page_y + $2 + $4 / 2))
}
click_at() {
    xdotool mousemove --window "$window" $1 $2 click 1
}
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
