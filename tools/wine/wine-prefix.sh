#!/bin/sh
# Creates the project's Wine prefix on first use: Japanese font replacements included.
# A prefix asked for with a user name (ZSUITE_WINE_USER) that another user's profile was
# made in is made again: Wine writes the first user's profile into the prefix's registry
# (TEMP, the shell folders), so a renamed user would half live in the old profile.
# Safe to call from several processes at once.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

# The marker holds a digest of the font replacements and of this script, so a prefix
# made before either changed takes the new fonts on its next use.
ready="$WINEPREFIX/.zsuite-ready"
want=$(cat "$here/wine-fonts.reg" "$0" | sha256sum | cut -c1-64)
user_file="$WINEPREFIX/.zsuite-user"
made_for() { cat "$user_file" 2>/dev/null || true; }
current() {
  [ -f "$ready" ] && [ "$(cat "$ready")" = "$want" ] &&
    { [ -z "${ZSUITE_WINE_USER:-}" ] || [ "$(made_for)" = "$ZSUITE_WINE_USER" ]; }
}
current && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
current && exit 0

if [ -n "${ZSUITE_WINE_USER:-}" ] && [ -d "$WINEPREFIX/drive_c" ] && [ "$(made_for)" != "$ZSUITE_WINE_USER" ]; then
  echo "wine-prefix: $WINEPREFIX holds another user's profile; making it again for $ZSUITE_WINE_USER" >&2
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
fi

if [ -f "$ready" ]; then
  echo "wine-prefix: updating the font replacements of $WINEPREFIX" >&2
else
  echo "wine-prefix: creating $WINEPREFIX" >&2
  wineboot -i >/dev/null 2>&1 || true
  if [ -n "${ZSUITE_WINE_USER:-}" ]; then printf '%s\n' "$ZSUITE_WINE_USER" > "$user_file"; fi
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
