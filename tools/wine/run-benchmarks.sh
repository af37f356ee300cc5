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
  # A benchmark may ask for anchors run on the host (tools/bench/anchors.py).
  "$here/wine-run.sh" "./$exe" | python3 "$here/../bench/anchors.py"
done
[ $found = 1 ] || echo "no benchmarks built"
