#!/bin/sh
# Starts Velkarta under Wine on the current display, or under Xvfb when there is none.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:-$here/../../build/bin}"
exec "$here/with-display.sh" "$here/wine-run.sh" "$bin/Velkarta.exe"
