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
  # A benchmark may ask for anchors run on the host (tools/bench/anchors.py).
  "$here/wine-run.sh" "./$exe" | python3 "$here/../bench/anchors.py"
done
[ $found = 1 ] || echo "no benchmarks built"
