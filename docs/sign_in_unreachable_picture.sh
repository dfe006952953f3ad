#!/bin/sh
# Makes the picture of tab "登录直通车" when the back office cannot be reached: the real program on
# the substitute services (--simulator) with the back office pointed at a loopback port that
# nothing listens on, inside a virtual X server of its own. The sign-in view shows the program's
# own page: that the sign-in page could not be opened, and a link that opens it again.
#
# usage: docs/sign_in_unreachable_picture.sh [BUILD_DIR] [OUT]
#        (defaults: build, docs/sign_in_unreachable.png)
# Needs the target dalmiro built in BUILD_DIR, and Xvfb, xdotool and python3
# (scripts/install-deps installs them).
set -eu

build=${1:-build}
out=${2:-docs/sign_in_unreachable.png}
if [ ! -x "$build/src/dalmiro" ]; then
    echo "missing $build/src/dalmiro: cmake --build $build --target dalmiro" >&2
    exit 1
fi
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: bash scripts/install-deps" >&2; exit 1; }
done

. "$(dirname "$0")/virtual_screen.sh"

# A port the system just handed out and took back: nothing listens there.
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

start_program "$build" --backoffice "http://127.0.0.1:$closed_port"
xdotool mousemove 1200 780 # the pointer out of the picture
settle

save_window "$window" "$out"
echo "saved $out"
