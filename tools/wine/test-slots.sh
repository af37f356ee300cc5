#!/bin/sh
# Runs CTest with the test programs spread over slots: each slot is an Xvfb display and a
# Wine prefix of its own, with a warm wineserver, and CTest gives each test program one
# slot for its whole run (the "wine" resource). Programs in different slots share no
# pointer, focus, capture, named pipe or printer, so they run side by side; within a slot
# they run one after another. Stops everything it started when CTest ends.
#   tools/wine/test-slots.sh [ctest arguments]
# ZSUITE_TEST_SLOTS sets the number of slots (default: half the processors, 2 to 4).
# Every program runs as a user with a Japanese name (ZSUITE_WINE_USER, by default the
# Makefile's TEST_WINE_USER), so every per-user path of the tests holds Japanese characters.
set -u
here=$(cd "$(dirname "$0")" && pwd)
: "${ZSUITE_WINE_USER:=山田}"
export ZSUITE_WINE_USER
. "$here/wine-env.sh"
base_prefix="$WINEPREFIX"

cpus=$(nproc 2>/dev/null || echo 2)
slots=${ZSUITE_TEST_SLOTS:-$((cpus / 2))}
[ "$slots" -lt 2 ] && [ -z "${ZSUITE_TEST_SLOTS:-}" ] && slots=2
[ "$slots" -gt 4 ] && [ -z "${ZSUITE_TEST_SLOTS:-}" ] && slots=4
[ "$slots" -lt 1 ] && slots=1

work=$(mktemp -d)
xvfb_pids=""
prefixes=""
cleanup() {
  for p in $prefixes; do WINEPREFIX="$p" wineserver -k >/dev/null 2>&1 || true; done
  for pid in $xvfb_pids; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
  return 0
}
trap cleanup EXIT INT TERM

# One display per slot; Xvfb picks a free number itself and writes it to the descriptor.
displays=""
i=0
while [ $i -lt "$slots" ]; do
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display$i" >/dev/null 2>&1 &
  xvfb_pids="$xvfb_pids $!"
  i=$((i + 1))
done
i=0
while [ $i -lt "$slots" ]; do
  n=0
  until [ -s "$work/display$i" ]; do
    n=$((n + 1))
    if [ $n -gt 100 ]; then echo "test-slots: Xvfb did not start" >&2; exit 1; fi
    sleep 0.1
  done
  displays="$displays :$(head -n 1 "$work/display$i")"
  i=$((i + 1))
done
displays=${displays# }

# One prefix per slot (the first is the test prefix itself), made or updated once, then a
# warm wineserver with Wine's services, started with their output closed so that no test
# holds them.
slot_prefix() { if [ "$1" = 0 ]; then echo "$base_prefix"; else echo "$base_prefix-slot$1"; fi; }
prepare() {
  slot=$1
  display=$(echo "$displays" | cut -d' ' -f$((slot + 1)))
  prefix=$(slot_prefix "$slot")
  WINEPREFIX="$prefix" ZSUITE_WINEPREFIX="$prefix" "$here/wine-prefix.sh"
  WINEPREFIX="$prefix" wineserver -p >/dev/null 2>&1 </dev/null
  # Xvfb has no window manager: Wine is told not to wait for one.
  DISPLAY="$display" WINEPREFIX="$prefix" \
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
  # A test program that crashes ends with Wine's backtrace on its output: the crash dialog
  # would hold it, unseen, until CTest's time limit ends it with nothing said.
  DISPLAY="$display" WINEPREFIX="$prefix" \
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
  DISPLAY="$display" WINEPREFIX="$prefix" wine wineboot >/dev/null 2>&1 </dev/null
}
i=0
pids=""
while [ $i -lt "$slots" ]; do
  prefixes="$prefixes $(slot_prefix $i)"
  prepare $i &
  pids="$pids $!"
  i=$((i + 1))
done
for pid in $pids; do wait "$pid"; done

spec="$work/slots.json"
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
  i=0
  while [ $i -lt "$slots" ]; do
    [ $i -gt 0 ] && printf ', '
    printf '{"id": "%d", "slots": 1}' $i
    i=$((i + 1))
  done
  printf ']}]}\n'
} > "$spec"

export ZSUITE_SLOT_DISPLAYS="$displays"
export ZSUITE_SLOT_PREFIX="$base_prefix"
export DISPLAY=$(echo "$displays" | cut -d' ' -f1)
ctest --resource-spec-file "$spec" -j "$slots" "$@"
