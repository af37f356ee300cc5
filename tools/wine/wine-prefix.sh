#!/bin/sh
# Creates the project's Wine prefix on first use: Japanese font replacements included.
# Safe to call from several processes at once.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

# The marker holds a digest of the font replacements and of this script, so a prefix
# made before either changed takes the new fonts on its next use.
ready="$WINEPREFIX/.zsuite-ready"
want=$(cat "$here/wine-fonts.reg" "$0" | sha256sum | cut -c1-64)
[ -f "$ready" ] && [ "$(cat "$ready")" = "$want" ] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$ready" ] && [ "$(cat "$ready")" = "$want" ] && exit 0

if [ -f "$ready" ]; then
  echo "wine-prefix: updating the font replacements of $WINEPREFIX" >&2
else
  echo "wine-prefix: creating $WINEPREFIX" >&2
  wineboot -i >/dev/null 2>&1 || true
fi
# The .reg file must be in the process code page (Shift-JIS) for the Japanese face names.
reg="$WINEPREFIX/zsuite-fonts.reg"
iconv -f UTF-8 -t CP932 "$here/wine-fonts.reg" > "$reg"
wine regedit /S "$reg" >/dev/null 2>&1
# The native frames draw their caption buttons with Marlett; Wine finds it only in the
# prefix's own font folder.
marlett=/usr/share/wine/fonts/marlett.ttf
if [ -f "$marlett" ]; then
  cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
else
  echo "wine-prefix: $marlett is missing (Debian package fonts-wine)" >&2
fi
wineserver -w
echo "$want" > "$ready"
