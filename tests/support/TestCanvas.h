// A canvas for windowless elements, without a window: a 32-bit picture of a given size
// with its own DC, and the two scroll offsets that a canvas panel lends its elements.
// An element pointed at LeftOffset() and TopOffset() draws and hit-tests at its canvas
// rectangle minus the offsets; at rest both are 1, as on a canvas panel, so canvas (1, 1)
// is the picture's top-left pixel. ScrollTo moves every element that borrows them at
// once; FrozenOffset() is the constant 0 that frozen rows and columns point at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/GdiScopes.h"

class TestCanvas {
public:
    TestCanvas(int width, int height, COLORREF ground = RGB(255, 255, 255));
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    RECT bounds() const { return RECT{0, 0, width_, height_}; }

    int* LeftOffset() { return &left_; }
    int* TopOffset() { return &top_; }
    int* FrozenOffset() { return &frozen_; }
    // Scrolls: the offsets become `left` and `top` (1, 1 is the rest position).
    void ScrollTo(int left, int top);
    // Where a canvas point or rectangle lands on the picture under the current offsets.
    POINT ToClient(POINT canvas) const;
    RECT ToClient(const RECT& canvas) const;

    // Paints the whole picture in the ground colour again.
    void Clear();
    COLORREF At(int x, int y) const;
    // Saves the picture to the gallery (build/gallery/<name>.png).
    bool Save(const std::string& name) const;

private:
    int width_;
    int height_;
    COLORREF ground_;
    uint32_t* bits_ = nullptr;  // the picture's pixels, 0x00RRGGBB, top row first
    gdi::MemoryDC dc_{nullptr};
    gdi::Bitmap bitmap_;
    gdi::SelectScope select_;
    int left_ = 1;
    int top_ = 1;
    int frozen_ = 0;
};
