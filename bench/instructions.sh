#!/bin/sh
# Counts the instructions of each case of fractavo-count under callgrind, and prints them as a table. Counts repeat
# exactly, however busy the machine is, where times do not. Usage: instructions.sh path/to/fractavo-count
set -eu
count=$1
if ! command -v valgrind >/dev/null || [ ! -x "$count" ]; then
    echo "No instruction counts: they need valgrind."
    exit 0
fi

one() {
    log=$(mktemp)
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null "$count" "$1" >"$log" 2>&1
    total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log")
    set -- "$1" $(sed -n 's/^per \([a-z]*\) \([0-9]*\)$/\1 \2/p' "$log")
    rm -f "$log"
    awk -v name="$1" -v total="$total" -v unit="$2" -v count="$3" \
        'BEGIN { printf "| %-14s | %13d | %9.1f | %-8s |\n", name, total, total / count, unit }'
}

printf '\n| case | instructions | each | per |\n|---|--:|--:|---|\n'
for name in first-instance yardstick idle note-60 note-69 every-effect; do
    one "$name"
done
