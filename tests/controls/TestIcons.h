// Icons made for the tests of icon controls: a square icon whose left half is one colour
// and right half another, so that a picture shows where it was drawn and how wide.
#pragma once

#include <windows.h>

#include <vector>

// A `size` x `size` opaque icon: `left` on columns 0 .. size/2 - 1, `right` on the rest.
// The caller destroys it (DestroyIcon).
inline HICON HalvesIcon(int size, COLORREF left, COLORREF right)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP image = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, image);
    RECT half{0, 0, size / 2, size};
    HBRUSH b = CreateSolidBrush(left);
    FillRect(mem, &half, b);
    DeleteObject(b);
    half = RECT{size / 2, 0, size, size};
    b = CreateSolidBrush(right);
    FillRect(mem, &half, b);
    DeleteObject(b);
    SelectObject(mem, old);
    DeleteDC(mem);
    // A monochrome mask of zeros: every pixel shows the image.
    const std::vector<WORD> opaque(static_cast<size_t>((size + 15) / 16) * size, 0);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, opaque.data());
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

inline HICON SolidIcon(int size, COLORREF colour) { return HalvesIcon(size, colour, colour); }
