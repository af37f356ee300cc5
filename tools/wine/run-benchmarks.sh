#!/bin/sh
# Runs every benchmark executable (*_bench.exe) of a build under Wine.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:-$here/../../build/bin}"
cd "$bin"
found=0
for exe in *_bench.exe; do
  [ -e "$exe" ] || continue
  found=1
  echo "== $exe"
  out=$(mktemp)
  "$here/wine-run.sh" "./$exe" | tee "$out"
  # A benchmark that names a database for the sqlite3 shell gets its native anchor here.
  anchor=$(sed -n 's/^native-sqlite3-restore: //p' "$out" | tr -d '\r' | head -n 1)
  rm -f "$out"
  if [ -n "$anchor" ]; then
    "$here/sqlite-restore-anchor.py" "$(winepath -u "$anchor" 2>/dev/null)"
  fi
done
[ $found = 1 ] || echo "no benchmarks built"
