# Sourced by the picture scripts of this folder: a virtual X server of their own for the program,
# the program started on the substitute services, clicks at places of its main window, a wait
# until its screen is still, and the saving of one window as a PNG. Sets DISPLAY and $work (a
# folder removed on exit, as are the processes whose ids the script keeps in xvfb_pid, app_pid
# and clip_pid).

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

# Starts the program of the build folder $1 on the substitute services (further arguments are
# passed on to it) and waits until its main window shows and is still; sets app_pid and window.
# Qt makes the main window's X window anew when the browser view arrives in it, a moment after it
# shows: the window is taken once the same one has been found on two searches in a row, and
# looked up again once the screen is still. A search that meets a window as it goes away fails
# with BadWindow and is simply repeated.
start_program() {
    build_dir=$1
    shift
    "$build_dir/src/dalmiro" --simulator "$@" >"$work/dalmiro.log" 2>&1 &
    app_pid=$!
    window= found=
    for _ in $(seq 120); do
        sleep 0.5
        previous=$found
        found=$(find_main_window)
        if [ -n "$found" ] && [ "$found" = "$previous" ]; then
            window=$found
            break
        fi
    done
    [ -n "$window" ] || { echo "the main window did not show" >&2; exit 1; }
    settle
    found=$(find_main_window)
    window=${found:-$window}
}
# The program's visible main window, or nothing (also when the search failed).
find_main_window() {
    xdotool search --onlyvisible --name '^Dalmiro' 2>/dev/null | head -n 1
}

# Places inside the main window: each control's centre, from its geometry in the window layout
# (app/main_window_layout.cpp) plus where the tab page begins in the window.
page_x=1 page_y=66
at() { # control x y width height -> the centre in window coordinates
    echo $((page_x + $1 + $3 / 2)) $((page_y + $2 + $4 / 2))
}
# Clicks at a place in the window: click_at X Y [BUTTON] (button 1 unless given).
click_at() {
    xdotool mousemove --window "$window" $1 $2 click ${3:-1}
}

# Saves the window's part of the screen as a PNG: save_window WINDOW OUT.
save_window() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    python3 - "$work/Xvfb_screen0" "$2" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY'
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
PY
}
