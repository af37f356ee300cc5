#!/bin/sh
# Runs a command with an X display and a warm wineserver; starts Xvfb when no display
# is given (or when ZSUITE_XVFB=1), and stops what it started when the command ends.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

xvfb_pid=""
# Commands may share the prefix at once (make run beside make run-korvane): each holds a
# shared lock on <prefix>.running while it runs, and only the last to end stops the Wine
# server and the programs still in it. No child inherits the lock's descriptor: Wine's
# helpers outlive the command.
mkdir -p "$(dirname "$WINEPREFIX")"
running="$WINEPREFIX.running"
exec 7>>"$running"
flock -s 7
cleanup() {
  exec 7>&-
  if flock -n -x "$running" true; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ] || [ "${ZSUITE_XVFB:-0}" = 1 ]; then
  # Xvfb picks a free display number itself and writes it to the file descriptor.
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 7>&- &
  xvfb_pid=$!
  i=0
  until [ -s "$numfile" ]; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "with-display: Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$numfile")"
  rm -f "$numfile"
fi

"$here/wine-prefix.sh" 7>&-
# A warm wineserver and Wine's own services for the whole run, so each program starts
# fast. Started here with their output closed: started by the first test instead, the
# services would hold that test's output pipe open and the test would never end.
wineserver -p >/dev/null 2>&1 </dev/null 7>&-
# Wine hands its windows to the display's window manager only when one runs (a desktop's):
# on a display without one (our own Xvfb, or one a user or a CI job started) Wine would wait
# for a manager that never comes each time it shows or hides a window, and would never put
# one window over another.
managed=N
[ -z "$xvfb_pid" ] && "$here/window-manager.sh" 7>&- && managed=Y
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1 </dev/null 7>&-
wine wineboot >/dev/null 2>&1 </dev/null 7>&-
"$@" 7>&-
status=$?
exit $status
