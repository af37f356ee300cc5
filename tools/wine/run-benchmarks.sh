#!/bin/sh
# Runs the benchmark executables (*_bench.exe) of a build under Wine; a second argument
# picks some by name (korvane_ runs korvane_*_bench.exe).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:-$here/../../build/bin}"
cd "$bin"
found=0
for exe in ${2:-}*_bench.exe; do
  [ -e "$exe" ] || continue
  found=1
  echo "== $exe"
  out=$(mktemp)
  "$here/wine-run.sh" "./$exe" | tee "$out"
  # A benchmark that names a database for the sqlite3 shell gets its native anchor here.
  anchor=$(sed -n 's/^native-sqlite3-restore: //p' "$out" | tr -d '\r' | head -n 1)
  if [ -n "$anchor" ]; then
    "$here/sqlite-restore-anchor.py" "$(winepath -u "$anchor" 2>/dev/null)"
  fi
  # A benchmark may ask for an anchor: the same work timed in the sqlite3 shell.
  tr -d '\r' < "$out" | grep '^ANCHOR ' | while read -r _ label rows db script; do
    start=$(date +%s.%N)
    sqlite3 "$db" < "$script" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    awk -v l="$label" -v r="$rows" -v s="$start" -v e="$end" \
      'BEGIN { t = e - s; printf "  anchor %s: sqlite3 shell %.0f ms, %.0f rows/s\n", l, t * 1000, r / t }'
  done
  rm -f "$out"
done
[ $found = 1 ] || echo "no benchmarks built"
