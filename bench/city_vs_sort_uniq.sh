#!/bin/sh
# Times city mode of the regional ranking over a synthetic order export of 100,000 lines, against
# `sort | uniq -c` on the same lines, which counts only whole equal lines:
#   CityRows          the computation alone (distinct lines, each counted in the whole paste)
#   click to shown    "城市处理" on the real Qt window (offscreen), through the program's
#                     bindings, from the click to the last row painted in the list
#
# usage: bench/city_vs_sort_uniq.sh [BUILD_DIR] [LINES] [FORM]
#   defaults: build, 100000, regions
#   FORM regions:    province and city a line ("浙江省杭州市"), about 1.4 MB for 100,000 lines
#   FORM addresses:  whole delivery addresses with house numbers, about 3.2 MB
# Needs the targets city_ranking_tool and region_click_tool built in BUILD_DIR.
#
# sort runs in the C locale: the file is GBK, and byte order is what uniq needs. Each figure is
# the best of five runs.
set -eu

build=${1:-build}
lines=${2:-100000}
form=${3:-regions}
tool="$build/bench/city_ranking_tool"
click="$build/bench/region_click_tool"
for program in "$tool" "$click"; do
    if [ ! -x "$program" ]; then
        echo "missing $program: cmake --build $build --target $(basename "$program")" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$tool" write "$work/paste.gbk" "$lines" "$form"

now() { date +%s.%N; }

best=
for run in 1 2 3 4 5; do
    start=$(now)
    LC_ALL=C sort "$work/paste.gbk" | uniq -c >"$work/uniq.out"
    end=$(now)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" \
        'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.4f", b }')
done
pipeline_best=$best
pipeline_lines=$(wc -l <"$work/uniq.out")

set -- $("$tool" time "$work/paste.gbk" 5)
city_best=$1
city_rows=$2
city_total=$3

# The browser engine of the tab's counter page talks on stderr; only the figures matter here.
set -- $(QT_QPA_PLATFORM=offscreen "$click" "$work/paste.gbk" 5 2>/dev/null)
click_best=$1
click_rows=$2

printf 'paste (%s): %s lines, %s bytes of GBK\n' "$form" "$lines" "$(wc -c <"$work/paste.gbk")"
printf '  sort | uniq -c:  %s s  (%s distinct lines with their digits)\n' \
    "$pipeline_best" "$pipeline_lines"
printf '  CityRows:        %s s  (%s rows, counts adding up to %s)\n' \
    "$city_best" "$city_rows" "$city_total"
printf '  click to shown:  %s s  (%s rows in the list)\n' "$click_best" "$click_rows"
awk -v p="$pipeline_best" -v c="$city_best" -v k="$click_best" \
    'BEGIN { printf "  CityRows / pipeline: %.2f   click to shown / pipeline: %.2f\n", c / p, k / p }'
