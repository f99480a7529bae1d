#!/bin/sh
# Counts the instructions of each case of fractavo-count under callgrind, and prints them as a table. Counts repeat
# exactly, however busy the machine is, where times do not; so a limit on a count holds or fails the same on any
# machine. Usage: instructions.sh path/to/fractavo-count
set -eu
count=$1
if ! command -v valgrind >/dev/null || [ ! -x "$count" ]; then
    echo "No instruction counts: they need valgrind."
    exit 0
fi

# one CASE LIMIT: LIMIT is the most that each unit may take, or - where there is none. A case counted per frame also
# shows its count in yardsticks, beside which a timed cost that a busy machine pushed over its limit can be read.
yardstick=
one() {
    log=$(mktemp)
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null "$count" "$1" >"$log" 2>&1
    total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log")
    set -- "$1" "$2" $(sed -n 's/^per \([a-z]*\) \([0-9]*\)$/\1 \2/p' "$log")
    rm -f "$log"
    row=$(awk -v name="$1" -v limit="$2" -v total="$total" -v unit="$3" -v count="$4" -v yardstick="$yardstick" 'BEGIN {
        each = total / count
        over = limit != "-" && each > limit + 0
        ratio = unit == "frame" && yardstick != "" ? sprintf("%.2f", each / yardstick) : "-"
        printf "%.3f | %-14s | %13.0f | %9.1f | %7s | %-8s | %10s | %-4s |\n", each, name, total, each, limit, unit, ratio,
            over ? "over" : ""
    }')
    [ "$1" = yardstick ] && yardstick=${row%% *}
    echo "|${row#* |}"
}

# The heaviest gestures may take 60 % of what they took before they were made lean (560.8 and 672.5).
printf '\n| case | instructions | each | at most | per | in yardsticks | |\n|---|--:|--:|--:|---|--:|---|\n'
one yardstick -
one first-instance -
one further-instance -
one idle 60
one note-60 336.5
one note-69 403.5
one every-effect -
