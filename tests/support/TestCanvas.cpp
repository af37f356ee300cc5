/*
 * Draws into a memory DC whose 32-bit bitmap exposes its pixels, so tests can paint with GDI and
 * read colours straight from memory. The scroll offsets only change what borrowers and ToClient
 * compute; they never move pixels already painted.
 */
#include "TestCanvas.h"

#include "Gallery.h"

namespace {
// A top-down 32-bit DIB section of the size, and its pixels.
HBITMAP Picture(HDC dc, int width, int height, uint32_t** bits)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    return CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(bits), nullptr, 0);
}
}  // namespace

// bits_ is declared before bitmap_, so its null initialiser runs before Picture stores the pixel
// address in it.
TestCanvas::TestCanvas(int width, int height, COLORREF ground)
    : width_(width), height_(height), ground_(ground),
      bitmap_(Picture(dc_.get(), width, height, &bits_)), select_(dc_.get(), bitmap_.get())
{
    Clear();
}

void TestCanvas::ScrollTo(int left, int top)
{
    left_ = left;
    top_ = top;
}

POINT TestCanvas::ToClient(POINT canvas) const { return POINT{canvas.x - left_, canvas.y - top_}; }

RECT TestCanvas::ToClient(const RECT& canvas) const
{
    return RECT{canvas.left - left_, canvas.top - top_, canvas.right - left_, canvas.bottom - top_};
}

void TestCanvas::Clear()
{
    gdi::Brush brush = gdi::SolidBrush(ground_);
    RECT all = bounds();
    FillRect(dc_, &all, brush.get());
}

COLORREF TestCanvas::At(int x, int y) const
{
    // GDI may batch drawing calls, so they are flushed before the memory is read.
    GdiFlush();
    uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
    // A pixel holds red in bits 16 to 23, while COLORREF keeps red lowest: 0x000A141E becomes
    // RGB(10, 20, 30).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool TestCanvas::Save(const std::string& name) const
{
    return SaveGallery(name, dc_.get(), bounds());
}
