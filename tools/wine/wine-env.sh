# Sourced by the tools: the project's own Wine prefix, Japanese locale, quiet Wine.
: "${ZSUITE_WINEPREFIX:=${HOME}/.cache/zsuite/wineprefix}"
export WINEPREFIX="$ZSUITE_WINEPREFIX"
# Wine names the profile folder after $USER. A prefix made for a named user
# (ZSUITE_WINE_USER; the tests' prefix is made for a Japanese one) keeps that name in
# .zsuite-user and every program in it runs as that user, whoever starts it.
if [ -z "${ZSUITE_WINE_USER:-}" ] && [ -s "$WINEPREFIX/.zsuite-user" ]; then
  ZSUITE_WINE_USER=$(cat "$WINEPREFIX/.zsuite-user")
fi
if [ -n "${ZSUITE_WINE_USER:-}" ]; then
  export ZSUITE_WINE_USER
  export USER="$ZSUITE_WINE_USER"
fi
export WINEARCH=win64
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts when the prefix is created.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
