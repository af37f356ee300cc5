#!/bin/sh
# Runs one Windows program under Wine in the project's prefix (the test emulator).
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# In a test run over slots (tools/wine/test-slots.sh) CTest hands each test program a slot:
# the program takes that slot's display and Wine prefix, which no other program of the run
# uses meanwhile. Slot 0 is the test prefix itself.
slot=""
if [ -n "${CTEST_RESOURCE_GROUP_0_WINE:-}" ] && [ -n "${ZSUITE_SLOT_DISPLAYS:-}" ]; then
  slot=${CTEST_RESOURCE_GROUP_0_WINE#id:}
  slot=${slot%%,*}
  DISPLAY=$(echo "$ZSUITE_SLOT_DISPLAYS" | cut -d' ' -f$((slot + 1)))
  export DISPLAY
  if [ "$slot" != 0 ]; then
    ZSUITE_WINEPREFIX="$ZSUITE_SLOT_PREFIX-slot$slot"
    export ZSUITE_WINEPREFIX
  fi
fi

. "$here/wine-env.sh"
"$here/wine-prefix.sh"
# The commands a user runs (make run, make run-korvane, make screenshot) set ZSUITE_AS_USER=1:
# their programs run as on a user's machine, with only what ships on the DLL search path
# (no browser runtime: the browser panel shows what a machine without one shows) and side
# by side on one display. Every other caller is a test (CTest's emulator, the benchmarks).
as_user=${ZSUITE_AS_USER:-0}
# A program of a build tree (build/bin, build/testbin or build/standins) finds the shipped
# DLLs of build/bin on the DLL search path, and a test the stand-ins' DLLs of build/standins
# (the browser runtime's loader) as well; the programs it starts inherit the path.
build_tree=$(cd "$(dirname "$1")/.." 2>/dev/null && pwd || true)
if [ -n "$build_tree" ] && [ -d "$build_tree/bin" ] && [ -d "$build_tree/standins" ]; then
  dlls="Z:$(echo "$build_tree/bin" | tr / '\\')"
  [ "$as_user" = 1 ] || dlls="$dlls;Z:$(echo "$build_tree/standins" | tr / '\\')"
  WINEPATH="$dlls${WINEPATH:+;$WINEPATH}"
  export WINEPATH
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run through tools/wine/with-display.sh" >&2
fi
if [ -z "$slot" ] && [ "$as_user" != 1 ] && [ -n "${DISPLAY:-}" ]; then
  # Outside a slotted run, tests on one display take turns: the activation, keyboard
  # focus and mouse capture of a window are lost whenever another program's window is
  # activated, and Wine programs started beside pointer loops have been seen to break them.
  # A user's programs never wait here: the chart program runs beside the store program.
  exec 8>"${TMPDIR:-/tmp}/zsuite-display${DISPLAY#:}.lock"
  flock 8
fi
# A caller that reads the output as it comes (the benchmark runner) asks for it with
# ZSUITE_WINE_STREAM set.
if [ -t 1 ] || [ -n "${ZSUITE_WINE_STREAM:-}" ]; then
  exec wine "$@"
fi
# Wine starts helper processes on demand (the desktop, services) that outlive the
# program and inherit its output. Writing to a file, not to the caller's pipe, lets a
# caller that waits for the end of the output (CTest) see the program end. The file is
# passed on as it grows, so a program ended at CTest's time limit still shows how far
# it came.
out=$(mktemp)
set +e
wine "$@" >"$out" 2>&1 &
program=$!
tail -n +1 -s 0.2 -f --pid="$program" "$out" &
follower=$!
wait "$program"
status=$?
wait "$follower"
set -e
rm -f "$out"
exit $status
