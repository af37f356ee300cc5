#!/bin/sh
# Runs the benchmark executables (*_bench.exe, in build/testbin) of a build under Wine; a second argument
# picks some by name (korvane_ runs korvane_*_bench.exe).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:-$here/../../build/testbin}"
cd "$bin"
found=0
for exe in ${2:-}*_bench.exe; do
  [ -e "$exe" ] || continue
  found=1
  echo "== $exe"
  out=$(mktemp)
  # A benchmark may ask for anchors run on the host (tools/bench/anchors.py): the same
  # work timed in the sqlite3 shell, at once, while the benchmark waits for it.
  ZSUITE_WINE_STREAM=1 ZSUITE_BENCH_ANCHORS=1 "$here/wine-run.sh" "./$exe" | tee "$out" |
    python3 "$here/../bench/anchors.py"
  # A benchmark that names a database for the sqlite3 shell gets its native anchor here.
  anchor=$(sed -n 's/^native-sqlite3-restore: //p' "$out" | tr -d '\r' | head -n 1)
  if [ -n "$anchor" ]; then
    "$here/sqlite-restore-anchor.py" "$(winepath -u "$anchor" 2>/dev/null)"
  fi
  rm -f "$out"
done
[ $found = 1 ] || echo "no benchmarks built"
