#!/bin/sh
# Times the column sort's row order against GNU sort on the same list: 100,000 rows × 10 columns
# as a tab-separated file, ordered by the third column, a one-decimal figure that about a hundred
# rows share each (`sort -t$'\t' -k3,3g -s`, stable general-numeric sort).
#
# usage: bench/sort_vs_gnu_sort.sh [BUILD_DIR]    (default: build)
# Needs the targets lists_sort_tool and list_click_tool built in BUILD_DIR.
#
# Four figures, each the best of five runs:
#   - GNU sort, file to file (read, split, order, write);
#   - lists_sort_tool, file to file the same way: read, split into cells, the row order of a
#     header click, the rows moved into that order, written out;
#   - the row order alone, inside lists_sort_tool (keys read as numbers, binary insertion);
#   - the header "展现数" clicked on the real Qt mining list (offscreen) holding the same rows,
#     through the program's bindings, until the list has repainted sorted (list_click_tool).
# Both outputs must list the third column in the same sequence: the values have no ties closer
# than the tolerance, so the two orders differ only among equal values.
set -eu

build=${1:-build}
tool="$build/bench/lists_sort_tool"
click="$build/bench/list_click_tool"
for program in "$tool" "$click"; do
    if [ ! -x "$program" ]; then
        echo "missing $program: cmake --build $build --target $(basename "$program")" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$tool" write "$work/list.tsv"
tab=$(printf '\t')

now() { date +%s.%N; }
best_of() { awk -v b="$1" -v t="$2" 'BEGIN { if (b == "" || t < b) b = t; printf "%.4f", b }'; }

sort_best=
tool_best=
order_best=
for run in 1 2 3 4 5; do
    start=$(now)
    LC_ALL=C sort -t"$tab" -k3,3g -s "$work/list.tsv" >"$work/gnu.tsv"
    end=$(now)
    sort_best=$(best_of "$sort_best" "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')")

    start=$(now)
    order=$("$tool" sort "$work/list.tsv" "$work/ours.tsv")
    end=$(now)
    tool_best=$(best_of "$tool_best" "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')")
    order_best=$(best_of "$order_best" "$order")
done

# Qt's offscreen platform; Qt's own chatter on stderr is not a figure.
set -- $(QT_QPA_PLATFORM=offscreen "$click" sort 5 2>/dev/null)
click_best=$1

printf 'list: %s rows, %s bytes\n' "$(wc -l <"$work/list.tsv")" "$(wc -c <"$work/list.tsv")"
printf '  GNU sort -k3,3g -s, file to file:  %s s\n' "$sort_best"
printf '  lists_sort_tool, file to file:     %s s\n' "$tool_best"
printf '  row order alone (ColumnSortOrder): %s s\n' "$order_best"
printf '  header click to repainted (Qt):    %s s\n' "$click_best"
awk -v g="$sort_best" -v o="$order_best" -v t="$tool_best" -v k="$click_best" \
    'BEGIN { printf "  row order / GNU sort: %.2f   file to file / GNU sort: %.2f   click to repainted / GNU sort: %.2f\n", o / g, t / g, k / g }'

cut -f3 "$work/gnu.tsv" >"$work/gnu.col"
cut -f3 "$work/ours.tsv" >"$work/ours.col"
if ! cmp -s "$work/gnu.col" "$work/ours.col"; then
    echo "  the sort columns differ" >&2
    exit 1
fi
