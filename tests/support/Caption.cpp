/*
 * Copies a window's text and a control's caption into strings the caller owns; missing text gives
 * an empty string.
 */
#include "Caption.h"

#include "ZControl.h"

std::string WindowText(HWND hwnd)
{
    int n = GetWindowTextLengthA(hwnd);
    std::string text(n + 1, '\0');
    n = GetWindowTextA(hwnd, text.data(), n + 1);
    text.resize(n > 0 ? n : 0);
    return text;
}

std::string CaptionOf(ZControl& control)
{
    const char* caption = control.GetCaption();
    return caption ? caption : "";
}
