// The size bars of a borderless top-level window: four thin child windows along its
// edges that resize it, since such a window has no system frame to drag. Hovering a bar
// shows a resize cursor chosen by where along the bar the pointer is (the 15 pixels at
// either end act as the window's corners); dragging shows a half-transparent black
// shadow where the window will go, and releasing the button moves and resizes the window
// to the shadow's placement, never smaller than 200 x 200 pixels.
//
// The bars are children of the window they resize and send nothing: the resize reaches
// the window as its own WM_SIZE, on which the owner lays the bars out again, typically
// (W x H the client size): left (0, 0, 3, H), right (W - 3, 0, 3, H), top (3, 0, W - 6, 3),
// bottom (3, H - 3, W - 6, 3). The left and right bars span the whole height: a drag of
// theirs takes the window's height from them.
//
// `ShadowAppli` is the shadow, `ZFutiBar` a plain border strip, `ZSizeBar` holds the hover
// and drag, `ZWidthBar` and `ZHeightBar` choose the zone along a vertical or horizontal
// bar, and the four edge bars compute the placement and make the windows.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZControl.h"
#include "ZfcExport.h"

// Zones along a bar (the pending resize mode): a left or right bar's top end, middle and
// bottom end; a top or bottom bar's left end, middle and right end.
constexpr int ZSIZEBAR_TOP_END = 32886;
constexpr int ZSIZEBAR_SIDE = 32887;
constexpr int ZSIZEBAR_BOTTOM_END = 32888;
constexpr int ZSIZEBAR_LEFT_END = 32889;
constexpr int ZSIZEBAR_EDGE = 32890;
constexpr int ZSIZEBAR_RIGHT_END = 32891;

// A layered black pop-up at alpha 100: where the window will go.
class ZFC_API ShadowAppli : public ZControl {
public:
    ShadowAppli(char* caption, int left, int top, int width, int height);
    ~ShadowAppli() override;

    // A hidden layered pop-up owned by `owner`'s top-level window.
    void Show(HWND owner, int id) override;
    COLORREF GetKeyCr() const { return crKey; }

private:
    COLORREF crKey = 0;  // also the background: the window is black
    HBRUSH brush;        // a brush of the key colour, owned; painting does not use it
};

// A thin border strip in its background colour, with a border colour set for owners.
class ZFC_API ZFutiBar : public ZControl {
public:
    ZFutiBar(char* caption, int left, int top, int width, int height);
    ~ZFutiBar() override;

    void Show(HWND parent, int id) override;
    // Border colours (owned); default 0xB2B2B2.
    Colorable* GetFuchiC() const { return fuchiC.get(); }

private:
    std::unique_ptr<Colorable> fuchiC;
};

class ZFC_API ZSizeBar : public ZFutiBar {
public:
    ZSizeBar(char* caption, int left, int top, int width, int height);
    // Destroys the shadow's window, then deletes it.
    ~ZSizeBar() override;

    // Only the edge bars make windows.
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The shadow's window goes with the bar's: a shadow left behind would stay on screen.
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Without the button: the hover (the bar holds the capture while the pointer is over
    // it, to hear it leave). With the button, during a drag: the shadow follows.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Shows the shadow over the window and fixes the zone for the whole drag.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Hides the shadow and moves the window to it; a release that no press on this bar
    // began moves nothing.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The shadow to the placement the pointer (as the last mouse message gave it) asks
    // for in the current zone, kept at least 200 x 200 (nothing here).
    virtual void ResizeWindowSize(HWND hwnd);
    // The zone at `p` (bar client coordinates) becomes the mode and shows its cursor.
    virtual void SelectCursor(POINT p);

    int isMouseOver() const { return mouseOver; }
    void isMouseOver(int v) { mouseOver = v; }
    void isFuchiLine(int v) { fuchiLine = v; }
    int isFuchiLine() const { return fuchiLine; }
    // A pen kept for owners (the library's grey pen at first; not owned, never drawn).
    void SetFuchiPen(HPEN pen) { fuchiPen = pen; }
    HPEN GetFuchiPen() const { return fuchiPen; }
    int GetResizeMode() const { return ResizeMode; }
    // The pending placement: left, top, width, height.
    RECT GetResizeRc() const { return ResizeRc; }
    int GetCornerSize() const { return CornerSize; }
    ShadowAppli* GetShadowWindow() const { return shadow.get(); }

protected:
    // Shows the clamped pending placement as the shadow.
    void ShowPending(HWND hwnd);
    // Draws the border line through `points` in the border colour when asked to.
    void DrawFuchi(HDC hdc, const POINT* points, int count);

    HCURSOR DefCursor = nullptr;
    HCURSOR SizeCursor = nullptr;
    HCURSOR StartCornerCursor = nullptr;
    HCURSOR EndCornerCursor = nullptr;
    RECT ResizeRc{};
    int ResizeMode = 0;
    int CornerSize = 15;
    POINT pointer{0, 0};  // screen coordinates, from the last mouse message

private:
    void Unhover(HWND hwnd);

    std::unique_ptr<ShadowAppli> shadow;
    int mouseOver = 0;
    int fuchiLine = 0;
    HPEN fuchiPen;
    bool dragging = false;
};

// A left or right bar: zones along its height.
class ZFC_API ZWidthBar : public ZSizeBar {
public:
    ZWidthBar(char* caption, int left, int top, int width, int height);
    void ResizeWindowSize(HWND hwnd) override;
    void SelectCursor(POINT p) override;
    // The placement for the pointer, the bar's client rectangle and the window's
    // rectangle (twice), written to `out` as left, top, width, height. Empty here.
    virtual void ResizeTop(POINT p, RECT bar, RECT window, RECT window2, RECT* out);
    virtual void ResizeBottom(POINT p, RECT bar, RECT window, RECT window2, RECT* out);
    virtual void ResizeWidth(POINT p, RECT bar, RECT window, RECT window2, RECT* out);
};

// A top or bottom bar: zones along its width.
class ZFC_API ZHeightBar : public ZSizeBar {
public:
    ZHeightBar(char* caption, int left, int top, int width, int height);
    void ResizeWindowSize(HWND hwnd) override;
    void SelectCursor(POINT p) override;
    virtual void ResizeLeft(POINT p, RECT bar, RECT window, RECT window2, RECT* out);
    virtual void ResizeRight(POINT p, RECT bar, RECT window, RECT window2, RECT* out);
    virtual void ResizeHeight(POINT p, RECT bar, RECT window, RECT window2, RECT* out);
};

class ZFC_API ZLeftSizeBar : public ZWidthBar {
public:
    ZLeftSizeBar(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // Its top row, left column and bottom row.
    void Draw(HDC hdc, RECT* rect) override;
    void ResizeTop(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeBottom(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeWidth(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
};

class ZFC_API ZRightSizeBar : public ZWidthBar {
public:
    ZRightSizeBar(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // Its top row, right column and bottom row.
    void Draw(HDC hdc, RECT* rect) override;
    void ResizeTop(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeBottom(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeWidth(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
};

class ZFC_API ZTopSizeBar : public ZHeightBar {
public:
    ZTopSizeBar(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // Its top row.
    void Draw(HDC hdc, RECT* rect) override;
    void ResizeLeft(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeRight(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeHeight(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
};

class ZFC_API ZBottomSizeBar : public ZHeightBar {
public:
    ZBottomSizeBar(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // Its bottom row.
    void Draw(HDC hdc, RECT* rect) override;
    void ResizeLeft(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeRight(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
    void ResizeHeight(POINT p, RECT bar, RECT window, RECT window2, RECT* out) override;
};
