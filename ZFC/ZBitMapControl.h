// A window that paints into a memory bitmap of its own size and copies that bitmap to
// the screen on WM_PAINT. Derived classes paint everything in Draw() whenever their
// state changes, then invalidate without erasing.
#pragma once

#include <windows.h>

#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API ZBitMapControl : public ZControl {
public:
    ZBitMapControl(char* caption, int left, int top, int width, int height);

    using ZControl::Draw;
    // Paints the whole content into the memory DC (nothing here).
    virtual void Draw();
    virtual void CreateControlBitMap(HWND hwnd);
    virtual void ReSizeBitMap(HWND hwnd);
    virtual void ReNewBitMap(HWND hwnd);

    void SetCaption(char* caption) override;
    void Move(int x, int y, int w, int h, int repaint) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    HDC GetMemHDC() const { return memHDC; }
    HBITMAP GetMemHBIT() const { return memHBIT; }
    void SetMemHBIT(HBITMAP bitmap) { memHBIT = bitmap; }
    int GetBitWidth() const { return bitWidth; }
    void SetBitWidth(int w) { bitWidth = w; }
    int GetBitHeight() const { return bitHeight; }
    void SetBitHeight(int h) { bitHeight = h; }
    RECT GetRect() const { return rect; }

protected:
    // Makes a memory DC and a bitmap of the control's size on `hwnd`'s screen; the
    // bitmap is selected but not painted. Frees any previous pair first.
    void MakeBackBuffer(HWND hwnd);
    // The same with a bitmap of its own size (a page image keeps its paper's size).
    void MakeBackBuffer(HWND hwnd, int width, int height);
    void FreeBackBuffer();
    // Fills the back buffer with the background default colour.
    void FillBackBuffer();
    // Adopts the client size as bitmap and control size where they differ.
    void TakeClientSize();

    RECT rect;  // the client rectangle as last read

private:
    // The back buffer: made by MakeBackBuffer on creation and on a size change, freed by
    // FreeBackBuffer on WM_DESTROY; this object owns both (never the bitmaps that derived
    // classes select into the DC for a while).
    HDC memHDC;
    HBITMAP memHBIT;
    int bitWidth;
    int bitHeight;
};
