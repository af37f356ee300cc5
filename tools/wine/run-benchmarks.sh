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
  "$here/wine-run.sh" "./$exe"
done
[ $found = 1 ] || echo "no benchmarks built"
