#!/usr/bin/env bash
# Times the RegexMatcher pass (the market pattern over a 10 MiB market reply, every group of every
# match read out as GBK) against `grep -oiP` with the same pattern over the same file.
#
# usage: bench/regex_vs_grep.sh [BUILD_DIR] [ROUNDS]    (defaults: build, 5)
# Needs the target regex_market_tool built in BUILD_DIR.
#
# The reply is one line of JSON, as the back office sends it. grep works line by line, so the
# same records with one record per line are timed as well: grep's favourable case.
# grep runs in the C locale: the file is GBK, and grep's byte mode reads it without complaint.
#
# The machine may be shared, so the two sides take turns: each round runs grep once and then the
# matcher (the best of three passes in one process, the reply already read, as the program holds
# it). Each figure is the median over the rounds, and the ratio is the median of the rounds'
# ratios, so that a busy moment weighs on both sides alike. Wall time and processor time (user and
# system for grep, the process's own for the matcher) are both given.
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
tool="$build/bench/regex_market_tool"
if [ ! -x "$tool" ]; then
    echo "missing $tool: cmake --build $build --target regex_market_tool" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$tool" write "$work/one_line.gbk"
sed 's/},{/},\n{/g' "$work/one_line.gbk" >"$work/per_record.gbk"
pattern=$("$tool" pattern)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

status=0
printf 'file: %s bytes of GBK, pattern: %s\n' "$(wc -c <"$work/one_line.gbk")" "$pattern"
for variant in one_line per_record; do
    file="$work/$variant.gbk"
    : >"$work/rounds"
    for _ in $(seq "$rounds"); do
        TIMEFORMAT='%3R %3U %3S'
        { time LC_ALL=C grep -aoiP "$pattern" "$file" >"$work/grep.out" || true; } 2>"$work/grep.time"
        read -r grep_wall grep_user grep_sys <"$work/grep.time"
        grep_matches=$(wc -l <"$work/grep.out")
        read -r matcher_wall matcher_cpu matcher_matches first_use <<<"$("$tool" time "$file" 3)"
        echo "$grep_wall $(echo "$grep_user + $grep_sys" | bc -l) $grep_matches" \
            "$matcher_wall $matcher_cpu $matcher_matches $first_use" >>"$work/rounds"
    done
    column() { awk -v c="$1" '{ print $c }' "$work/rounds" | median; }
    ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$work/rounds" | median; }
    printf '%s (%s rounds, medians):\n' "$variant" "$rounds"
    printf '  grep -oiP:     %.4f s wall  %.4f s processor  (%s matches)\n' \
        "$(column 1)" "$(column 2)" "$(column 3)"
    printf '  RegexMatcher:  %.4f s wall  %.4f s processor  (%s matches, all six groups as GBK)\n' \
        "$(column 4)" "$(column 5)" "$(column 6)"
    printf '  grep / RegexMatcher: %.2f wall, %.2f processor\n' "$(ratio 1 4)" "$(ratio 2 5)"
    printf '  (the first conversion of a process builds the code-page tables: %.4f s, once)\n' \
        "$(column 7)"
    if awk '$3 != $6 { found = 1 } END { exit !found }' "$work/rounds"; then
        echo "  match counts differ" >&2
        status=1
    fi
done
exit $status
