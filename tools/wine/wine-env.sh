# Sourced by the tools: the project's own Wine prefix, Japanese locale, quiet Wine.
: "${ZSUITE_WINEPREFIX:=${HOME}/.cache/zsuite/wineprefix}"
export WINEPREFIX="$ZSUITE_WINEPREFIX"
export WINEARCH=win64
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts when the prefix is created.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
