// Scopes for the GDI objects and device contexts that a paint makes or borrows, for the
// library and the programs alike (header only). Each gives back what it took when the
// scope ends, on every path: the object selected before, the DC's saved state, the
// window's DC, the memory DC.
//
// Order matters where an object is both owned and selected: declare the owner first and
// the selection after it, so the old object is selected back before the owner deletes
// its own (or use SelectNew, which holds both in that order).
#pragma once

#include <windows.h>

#include <utility>

namespace gdi {

// Owns one GDI object (pen, brush, font, bitmap, region) and deletes it at scope end.
template <class Handle>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle h) : h_(h) {}
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : h_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) reset(other.release());
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    // Hands the object to the caller, who deletes it from then on.
    Handle release() { return std::exchange(h_, nullptr); }
    void reset(Handle h = nullptr)
    {
        if (h_) DeleteObject(h_);
        h_ = h;
    }

private:
    Handle h_ = nullptr;
};

using Pen = Owned<HPEN>;
using Brush = Owned<HBRUSH>;
using Font = Owned<HFONT>;
using Bitmap = Owned<HBITMAP>;
using Region = Owned<HRGN>;

inline Brush SolidBrush(COLORREF colour) { return Brush(CreateSolidBrush(colour)); }
inline Pen SolidPen(COLORREF colour, int width = 1)
{
    return Pen(CreatePen(PS_SOLID, width, colour));
}

// Selects `object` into `dc` and selects the previous object back at scope end. A null
// object selects nothing and restores nothing, so an optional pen or brush needs no branch.
// Not for regions: selecting a region returns its kind, not an object to restore.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr)
    {
    }
    ~SelectScope()
    {
        if (old_) SelectObject(dc_, old_);
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// An object made for this paint, selected into `dc`: at scope end the previous object is
// selected back, then this one is deleted.
template <class Handle>
class SelectNew {
public:
    SelectNew(HDC dc, Owned<Handle> object) : object_(std::move(object)), select_(dc, object_.get())
    {
    }
    Handle get() const { return object_.get(); }

private:
    Owned<Handle> object_;  // declared first: destroyed after the selection is undone
    SelectScope select_;
};

// SaveDC at the start, RestoreDC at scope end: everything selected or set in between
// (objects, modes, colours, clipping) goes back at once.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
    ~SavedDC()
    {
        if (id_) RestoreDC(dc_, id_);
    }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int id_;
};

// The DC of a window's client area (GetDC; a null window is the screen), released at
// scope end. Also usable from a worker thread that draws into a framework window.
class ClientDC {
public:
    explicit ClientDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~ClientDC()
    {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    HDC get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// The DC of a whole window, title and frame included (GetWindowDC), released at scope end.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetWindowDC(hwnd)) {}
    ~WindowDC()
    {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint at the start of WM_PAINT, EndPaint at scope end.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    ~PaintScope() { EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC get() const { return dc_; }
    operator HDC() const { return dc_; }
    // The part of the client area that needs painting.
    const RECT& area() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_ = nullptr;
};

// A memory DC compatible with `like` (null: the screen), deleted at scope end.
class MemoryDC {
public:
    explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDC()
    {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// A memory DC holding a bitmap of `width` x `height` compatible with `like`, to draw
// into off screen and copy to `like` (or any DC) on request. At scope end the DC's own
// bitmap is selected back, and the bitmap and the DC are deleted.
class BackBuffer {
public:
    BackBuffer(HDC like, int width, int height)
        : dc_(like), bitmap_(CreateCompatibleBitmap(like, width, height)),
          select_(dc_, bitmap_.get()), width_(width), height_(height)
    {
    }
    HDC get() const { return dc_; }
    operator HDC() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // False when the DC or the bitmap could not be made (nothing drawn will show).
    explicit operator bool() const { return dc_.get() && bitmap_; }

    // Copies the whole buffer to `target` with its top-left corner at (x, y).
    void BlitTo(HDC target, int x = 0, int y = 0) const
    {
        BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
    }
    // Copies the part `area` of the buffer to the same place of `target`.
    void BlitTo(HDC target, const RECT& area) const
    {
        BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_,
               area.left, area.top, SRCCOPY);
    }

private:
    MemoryDC dc_;
    Bitmap bitmap_;
    SelectScope select_;  // last: undone first, before the bitmap and the DC go
    int width_;
    int height_;
};

}  // namespace gdi
