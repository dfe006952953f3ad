#!/usr/bin/env bash
# What recording the keyword history costs "开始查询", counted in instructions under callgrind
# rather than timed: the count does not move with the machine's load, which blurs the comparison of
# whole runs with history on and off (analysis_run_bench) by more than recording costs.
#
# usage: bench/recording_instructions.sh [BUILD_DIR] [ROUNDS] [KEYWORDS]   (defaults: build, 2, 200)
# Needs valgrind and the target analysis_run_bench built in BUILD_DIR; takes a minute or two.
#
# analysis_run_bench runs one unmeasured pair of runs and then ROUNDS pairs, history off and on,
# with its pauses taking no time (the worst case for recording's share: a real run also spends
# CPU while it waits 2.5 s between keywords). From the interface thread's counts:
#   a row       RecordRankRow (the row built, the combos read, the line into the journal, the
#               journal folded when full, and the file's first opening) and the fold when the
#               store closes, divided by the rows recorded
#   a keyword   RunKeywordAnalysis over all runs without what RecordRankRow took in them,
#               divided by their keywords: a keyword of a run with history off
# The two cell texts the run reads back for the row are inlined into the run and not counted in
# the row; each costs about what one combo read costs.
set -euo pipefail

build=${1:-build}
rounds=${2:-2}
keywords=${3:-200}
bench="$build/bench/analysis_run_bench"
if [ ! -x "$bench" ]; then
    echo "missing $bench: cmake --build $build --target analysis_run_bench" >&2
    exit 1
fi
if ! command -v valgrind >/dev/null || ! command -v callgrind_annotate >/dev/null; then
    echo "valgrind and callgrind_annotate are needed" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/out.%p" \
    "$bench" "$rounds" "$keywords" >"$work/bench.txt" 2>"$work/valgrind.txt"

# The program's own output file: the one that holds the run (the other is the services' child).
profile=$(grep -l "RunKeywordAnalysis" "$work"/out.* | head -n 1)
callgrind_annotate --inclusive=yes --threshold=100 "$profile" >"$work/annotated.txt" 2>/dev/null

# The inclusive count of a function: the largest on a line naming it as a whole function.
count() {
    grep -F "$1" "$work/annotated.txt" | grep ' \[/' |
        awk '{ gsub(",", "", $1); if ($1 > best) best = $1 } END { print best + 0 }'
}
run=$(count ':dalmiro::RunKeywordAnalysis(')
record=$(count ':dalmiro::RecordRankRow(')
closing=$(count ':dalmiro::bench::BenchHistory::Close(')

runs=$((2 * rounds + 2))
rows=$(((rounds + 1) * keywords))
awk -v run="$run" -v record="$record" -v closing="$closing" -v runs="$runs" \
    -v keywords="$keywords" -v rows="$rows" 'BEGIN {
    keyword = (run - record) / (runs * keywords)
    row = (record + closing) / rows
    printf "analysis runs: %d of %d keywords, %d rows recorded\n", runs, keywords, rows
    printf "a keyword, history off          %10.0f instructions\n", keyword
    printf "recording a row                 %10.0f instructions\n", row
    printf "  of which the closing fold     %10.0f\n", closing / rows
    printf "recording adds                  %9.1f %%  (target: under 5 %%)\n", 100 * row / keyword
}'
