#!/bin/sh
# Runs one Windows program under Wine in the project's prefix (the test emulator).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
"$here/wine-prefix.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run through tools/wine/with-display.sh" >&2
fi
if [ -t 1 ]; then
  exec wine "$@"
fi
# Wine starts helper processes on demand (the desktop, services) that outlive the
# program and inherit its output. Writing to a file, not to the caller's pipe, lets a
# caller that waits for the end of the output (CTest) see the program end.
out=$(mktemp)
set +e
wine "$@" >"$out" 2>&1
status=$?
set -e
cat "$out"
rm -f "$out"
exit $status
