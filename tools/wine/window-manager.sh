#!/bin/sh
# Says whether a window manager runs on the X display $DISPLAY: exits 0 when one does, 1
# when none does. A manager of today's desktops names itself on the root window
# (_NET_SUPPORTING_WM_CHECK) with a window of its own that carries the same property; a
# manager that ended leaves no such window behind. Without xprop nothing can be told, and
# the display is taken as a desktop's, which has a manager.
#   tools/wine/window-manager.sh
set -u
command -v xprop >/dev/null 2>&1 || exit 0
id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/^_NET_SUPPORTING_WM_CHECK(WINDOW): window id # \(0x[0-9a-fA-F]*\)$/\1/p')
[ -n "$id" ] || exit 1
own=$(xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/^_NET_SUPPORTING_WM_CHECK(WINDOW): window id # \(0x[0-9a-fA-F]*\)$/\1/p')
[ "$own" = "$id" ]
