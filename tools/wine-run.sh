#!/bin/sh
# Runs one Windows program under Wine in the project's prefix (the test emulator).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"
"$here/wine-prefix.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run through tools/with-display.sh" >&2
fi
exec wine "$@"
