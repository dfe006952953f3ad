#!/bin/sh
# Times the list commands that move 100,000 rows between a list and a file, on the real Qt windows
# (offscreen) through the program's bindings (list_click_tool), each the best of five runs:
#   export     "导出选中Excel" with all 100,000 rows × 10 columns of the mining list selected,
#              from the menu choice to the file written (the save dialog answered as it shows)
#   xlsx       the same export to a name ending ".xlsx": the workbook
#   keywords   "导出关键词" of the same list, to the file written and its message shown
#   import     "导入关键词" of the ranking window, a keyword file of 100,000 lines, to the list
#              repainted with its last row in view
#   dialog     the save dialog alone, answered the same way: the part of the export and import
#              figures that is the dialog's own
#
# usage: bench/list_files.sh [BUILD_DIR]    (default: build)
# Needs the target list_click_tool built in BUILD_DIR.
set -eu

build=${1:-build}
click="$build/bench/list_click_tool"
if [ ! -x "$click" ]; then
    echo "missing $click: cmake --build $build --target list_click_tool" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
"$click" write "$work/keywords.txt"

# Qt's own chatter on stderr is not a figure.
run() { QT_QPA_PLATFORM=offscreen "$click" "$@" 2>/dev/null; }

printf 'keyword file: %s lines, %s bytes\n' "$(wc -l <"$work/keywords.txt")" \
    "$(wc -c <"$work/keywords.txt")"
printf '  export (导出选中Excel):  %s\n' "$(run export "$work" 5)"
printf '  export as .xlsx:         %s\n' "$(run xlsx "$work" 5)"
printf '  keywords (导出关键词):   %s\n' "$(run keywords "$work" 5)"
printf '  import (导入关键词):     %s\n' "$(run import "$work/keywords.txt" 5)"
printf '  the save dialog alone:   %s\n' "$(run dialog "$work" 5)"
