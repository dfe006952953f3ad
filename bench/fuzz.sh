#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, ASan and UBSan in their own build
# directory and runs them one after the other, each for a time or a number of executions; then
# prints per target the executions, the corpus size and the findings. Exits 1 when a target found
# something (a crash, a sanitizer report, a failed check, a leak, a time-out or running out of
# memory), so CI fails on a finding.
#
# usage: bench/fuzz.sh [--time SECONDS | --runs N] [--build DIR] [TARGET...]
#   --time SECONDS  run each target this many seconds (default 60)
#   --runs N        run each target for N executions instead
#   --build DIR     the build directory (default build-fuzz)
#   TARGET          a folder name of fuzz/corpus (default: every one)
#
# Each target starts from its committed corpus (fuzz/corpus/TARGET: seeds and past findings) and
# grows a working copy in DIR/corpus/TARGET, from which later runs go on; the committed corpus is
# never changed. A finding is written to DIR/findings/TARGET/, libFuzzer's output to
# DIR/logs/TARGET.log. The targets run one at a time and niced: the machine is shared.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=
build=build-fuzz
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --time) seconds=$2; runs=; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -*) echo "usage: bench/fuzz.sh [--time SECONDS | --runs N] [--build DIR] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
if [ ${#targets[@]} -eq 0 ]; then
    for dir in fuzz/corpus/*/; do
        targets+=("$(basename "$dir")")
    done
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DDALMIRO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target fuzz_targets

count_files() { find "$1" -maxdepth 1 -type f | wc -l; }

found_any=0
rows=()
for target in "${targets[@]}"; do
    binary="$build/fuzz/fuzz_$target"
    if [ ! -x "$binary" ]; then
        echo "fuzz.sh: no target $target" >&2
        exit 2
    fi
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    log="$build/logs/$target.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
    before=$(count_files "$findings")

    # Longest input: these parsers cost up to the square of their input, and longer inputs reach
    # no path that shorter ones do not.
    case "$target" in
    reply_patterns | code_pages | city_rows | sort_order) max_len=1024 ;;
    *) max_len=4096 ;;
    esac
    args=(-artifact_prefix="$findings/" -print_final_stats=1 -timeout=30 -rss_limit_mb=2048
        -max_len="$max_len")
    if [ -n "$runs" ]; then
        args+=(-runs="$runs")
    else
        args+=(-max_total_time="$seconds")
    fi
    if [ -f "fuzz/dict/$target.dict" ]; then
        args+=(-dict="fuzz/dict/$target.dict")
    fi
    status=0
    nice -n 10 "$binary" "${args[@]}" "$corpus" >"$log" 2>&1 || status=$?

    executions=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    rate=$(awk '/stat::average_exec_per_sec/ { print $2 }' "$log")
    files=$(count_files "$corpus")
    kib=$(find "$corpus" -maxdepth 1 -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%d", s / 1024 }')
    new=$(($(count_files "$findings") - before))
    if [ "$status" -ne 0 ] || [ "$new" -gt 0 ]; then
        found_any=1
        what=$(grep -m1 -E 'ERROR: |check failed|runtime error' "$log" || echo "exit status $status")
        rows+=("$(printf '%-16s %12s %8s %8s KiB  FOUND: %s' "$target" "${executions:-?}" \
            "$files" "$kib" "$what")")
        echo "fuzz.sh: $target found something; see $log and $findings/" >&2
    else
        rows+=("$(printf '%-16s %12s %8s %8s KiB  none (%s exec/s)' "$target" "$executions" \
            "$files" "$kib" "$rate")")
    fi
done

printf '%-16s %12s %8s %12s  %s\n' target executions corpus size findings
printf '%s\n' "${rows[@]}"
exit "$found_any"
