#!/bin/sh
# Starts Velkarta under its own Xvfb, waits for its main window, saves a PNG of the
# screen and closes the program.
#   tools/wine/screenshot.sh OUT.png [BIN_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="${1:?usage: screenshot.sh OUT.png [BIN_DIR]}"
bin="${2:-$here/../../build/bin}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
# The screen a user sees (tools/wine/wine-run.sh).
export ZSUITE_AS_USER=1

if [ "${ZSUITE_SCREENSHOT_INNER:-0}" != 1 ]; then
  ZSUITE_XVFB=1 ZSUITE_SCREENSHOT_INNER=1 exec "$here/with-display.sh" "$0" "$out" "$bin"
fi

"$here/wine-run.sh" "$bin/../standins/velkarta_seed.exe"
"$here/wine-run.sh" "$bin/Velkarta.exe" &
prog=$!
i=0
# The splash carries the program's name too: wait for the main window, which is the one
# at least 800 pixels wide.
main_shown() {
  xwininfo -root -tree 2>/dev/null | grep '"Velkarta"' |
    grep -Eq ' (8[0-9][0-9]|9[0-9][0-9]|[1-9][0-9]{3})x[0-9]+\+'
}
until main_shown; do
  i=$((i + 1))
  if [ $i -gt 600 ] || ! kill -0 "$prog" 2>/dev/null; then
    echo "screenshot: Velkarta's window did not appear" >&2
    exit 1
  fi
  sleep 0.1
done
sleep 15  # the splash stays until the first code's chart is painted
# xwd fails (BadMatch) once a window with an alpha visual is on the screen; import reads
# the root window through the X image of each depth.
import -window root "$out"
echo "screenshot: wrote $out"
# A polite close (WM_CLOSE), then wait for the program to end.
wine taskkill /IM Velkarta.exe >/dev/null 2>&1 || true
i=0
while kill -0 "$prog" 2>/dev/null && [ $i -lt 100 ]; do i=$((i + 1)); sleep 0.1; done
kill "$prog" 2>/dev/null || true
