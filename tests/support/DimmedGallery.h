// A gallery picture of a window dimmed by a layered shadow with another window over it,
// as a compositor would show it: Xvfb does not blend layered windows, so the picture is
// put together from the windows' own pixels and the shadow's alpha (black at that alpha
// over the shadow's rectangle), then the windows in front at their screen places.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

#include "Gallery.h"
#include "LayeredWindow.h"
#include "Pixels.h"
#include "Png.h"
#include "TestFiles.h"

inline bool SaveDimmedGallery(const std::string& name, HWND base, HWND shadow,
                              std::initializer_list<HWND> inFront)
{
    Pixels px = CaptureWindow(base);
    if (px.rgb.empty()) return false;
    RECT baseRc, shadowRc;
    GetWindowRect(base, &baseRc);
    GetWindowRect(shadow, &shadowRc);
    const int alpha = IsWindowVisible(shadow) ? LayeredOf(shadow).alpha : 0;
    auto dim = [alpha](uint32_t c) {
        auto ch = [alpha](uint32_t v) { return v * (255 - alpha) / 255; };
        return ch(c >> 16 & 0xFF) << 16 | ch(c >> 8 & 0xFF) << 8 | ch(c & 0xFF);
    };
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            POINT s{baseRc.left + x, baseRc.top + y};
            if (alpha > 0 && PtInRect(&shadowRc, s))
                px.rgb[y * px.width + x] = dim(px.rgb[y * px.width + x]);
        }
    for (HWND w : inFront) {
        if (!IsWindowVisible(w)) continue;
        Pixels front = CaptureWindow(w);
        RECT r;
        GetWindowRect(w, &r);
        for (int y = 0; y < front.height; ++y)
            for (int x = 0; x < front.width; ++x) {
                int bx = r.left - baseRc.left + x, by = r.top - baseRc.top + y;
                if (bx >= 0 && by >= 0 && bx < px.width && by < px.height)
                    px.rgb[by * px.width + bx] = front.rgb[y * front.width + x];
            }
    }
    std::string path = GalleryFolder() + "\\" + name + ".png";
    const std::wstring wide = WideOf(path);
    GdiPlusSession gdiplus;
    return SavePng(wide, px.rgb.data(), px.width, px.height);
}
