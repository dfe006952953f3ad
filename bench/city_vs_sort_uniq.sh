#!/bin/sh
# Times city mode of the regional ranking (CityRows: distinct lines, each counted in the whole
# paste) over the synthetic order export of 100,000 address lines, against `sort | uniq -c` on the
# same lines, which counts only whole equal lines.
#
# usage: bench/city_vs_sort_uniq.sh [BUILD_DIR] [LINES]    (defaults: build, 100000)
# Needs the target city_ranking_tool built in BUILD_DIR.
#
# sort runs in the C locale: the file is GBK, and byte order is what uniq needs. Each figure is
# the best of five runs.
set -eu

build=${1:-build}
lines=${2:-100000}
tool="$build/bench/city_ranking_tool"
if [ ! -x "$tool" ]; then
    echo "missing $tool: cmake --build $build --target city_ranking_tool" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$tool" write "$work/paste.gbk" "$lines"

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

printf 'paste: %s lines, %s bytes of GBK\n' "$lines" "$(wc -c <"$work/paste.gbk")"
printf '  sort | uniq -c:  %s s  (%s distinct lines with their digits)\n' \
    "$pipeline_best" "$pipeline_lines"
printf '  CityRows:        %s s  (%s rows, counts adding up to %s)\n' \
    "$city_best" "$city_rows" "$city_total"
awk -v p="$pipeline_best" -v c="$city_best" \
    'BEGIN { printf "  CityRows / pipeline: %.2f\n", c / p }'
