#!/bin/sh
# Runs the benchmark executables (*_bench.exe, in build/testbin) of a build under Wine; more
# arguments pick some by the start of their names (korvane_ runs korvane_*_bench.exe;
# sheet formula_range runs both). Every benchmark runs to its end; one that fails (ends
# with a status other than 0, or its output cannot be read) is named at the end, and the
# script then ends with status 1.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# Run from a shell, the benchmarks take the tests' prefix and user, as `make bench` gives
# them, so nothing they write reaches the programs a user runs.
: "${ZSUITE_WINEPREFIX:=$HOME/.cache/zsuite/wineprefix-test}"
: "${ZSUITE_WINE_USER:=山田}"
export ZSUITE_WINEPREFIX ZSUITE_WINE_USER
# Without a display Wine makes no window, and a benchmark of windows measures nothing: the
# script runs again under one of its own (as `make bench` runs it).
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/with-display.sh" "$0" "$@"
fi
bin="${1:-$here/../../build/testbin}"
[ $# -gt 0 ] && shift
cd "$bin"
picked=""
for name in ${@:-""}; do
  for exe in "$name"*_bench.exe; do
    [ -e "$exe" ] || continue
    case " $picked " in *" $exe "*) ;; *) picked="$picked $exe" ;; esac
  done
done
if [ -z "$picked" ]; then
  echo "no benchmarks built${*:+ named $*}"
  exit 1
fi
failed=""
status=$(mktemp)
out=$(mktemp)
trap 'rm -f "$status" "$out"' EXIT
for exe in $picked; do
  echo "== $exe"
  # A benchmark may ask for anchors run on the host (tools/bench/anchors.py): the same
  # work timed in the sqlite3 shell, at once, while the benchmark waits for it. The
  # benchmark's own status is kept aside: the pipe's is the last command's.
  echo 1 >"$status"
  if ! { ZSUITE_WINE_STREAM=1 ZSUITE_BENCH_ANCHORS=1 "$here/wine-run.sh" "./$exe"; echo $? >"$status"; } |
    tee "$out" | python3 "$here/../bench/anchors.py"; then
    echo "$exe: its output could not be read"
    failed="$failed $exe"
    continue
  fi
  code=$(cat "$status")
  if [ "$code" != 0 ]; then
    echo "$exe: failed (status $code)"
    failed="$failed $exe"
    continue
  fi
  # A benchmark that names a database for the sqlite3 shell gets its native anchor here.
  anchor=$(sed -n 's/^native-sqlite3-restore: //p' "$out" | tr -d '\r' | head -n 1)
  if [ -n "$anchor" ]; then
    "$here/sqlite-restore-anchor.py" "$(winepath -u "$anchor" 2>/dev/null)" || echo "$exe: its native anchor failed"
  fi
done
if [ -n "$failed" ]; then
  echo "benchmarks failed:$failed"
  exit 1
fi
