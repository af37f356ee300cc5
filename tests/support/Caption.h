// Texts as a user or caller reads them: a window's title or text, and a framework
// control's caption, as std::string (Shift-JIS, as the windows hold them).
#pragma once

#include <windows.h>

#include <string>

class ZControl;

// The whole text of a window, however long.
std::string WindowText(HWND hwnd);
// The control's caption, copied at once: the buffer GetCaption hands out lasts only
// until its next call.
std::string CaptionOf(ZControl& control);
