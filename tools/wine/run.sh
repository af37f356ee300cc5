#!/bin/sh
# Starts Velkarta under Wine on the current display, or under Xvfb when there is none.
# A fresh development profile first gets the sample data (tools/seed); a profile that has
# prices or a code list is left as it is.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# As a user runs it, beside the store program (tools/wine/wine-run.sh).
export ZSUITE_AS_USER=1
bin="${1:-$here/../../build/bin}"
if [ "${ZSUITE_RUN_INNER:-0}" != 1 ]; then
  ZSUITE_RUN_INNER=1 exec "$here/with-display.sh" "$0" "$bin"
fi
"$here/wine-run.sh" "$bin/../standins/velkarta_seed.exe"
exec "$here/wine-run.sh" "$bin/Velkarta.exe"
