// Inside the library only: GDI+ for the library's own drawing (arcs, animated pictures).
// The program starts GDI+ (GdiplusStartup) before it shows windows that use it; without
// it every GDI+ call fails and the callers draw what GDI alone gives.
#pragma once

#include <windows.h>

// clang-format off
#include <objidl.h>  // left out by WIN32_LEAN_AND_MEAN, needed by GDI+
#include <gdiplus.h>
// clang-format on

namespace gdi {
// A COLORREF as a GDI+ colour with the given opacity.
inline Gdiplus::Color PlusColour(COLORREF c, BYTE alpha = 255)
{
    return Gdiplus::Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}
}  // namespace gdi

namespace gdi {
// GDI+ started for one call and shut down at scope end; GDI+ counts nested starts, so
// this is safe inside a program that has started it too.
class GdiPlusSession {
public:
    GdiPlusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiPlusSession()
    {
        if (ok_) Gdiplus::GdiplusShutdown(token_);
    }
    bool ok() const { return ok_; }
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};
}  // namespace gdi
