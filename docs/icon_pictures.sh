#!/usr/bin/env bash
# The program's icon as the desktop shows it in menus and launchers: packaging/dalmiro.svg
# rendered at 16, 48 and 256 pixels into docs/icon_<size>.png, the way the build renders the
# PNGs it installs.
set -euo pipefail
cd "$(dirname "$0")/.."

for size in 16 48 256; do
    rsvg-convert --width "$size" --height "$size" --output "docs/icon_$size.png" packaging/dalmiro.svg
done
