#!/bin/sh
# Creates the project's Wine prefix on first use: Japanese font replacements included.
# Safe to call from several processes at once.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

ready="$WINEPREFIX/.zsuite-ready"
[ -f "$ready" ] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$ready" ] && exit 0

echo "wine-prefix: creating $WINEPREFIX" >&2
wineboot -i >/dev/null 2>&1 || true
# The .reg file must be in the process code page (Shift-JIS) for the Japanese face names.
reg="$WINEPREFIX/zsuite-fonts.reg"
iconv -f UTF-8 -t CP932 "$here/wine-fonts.reg" > "$reg"
wine regedit /S "$reg" >/dev/null 2>&1
wineserver -w
touch "$ready"
