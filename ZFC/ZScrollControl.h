// The framework's first-generation scroll bar, drawn by itself with real child windows
// for its pieces: `ZScrollControl` (the bar: a position between a minimum of 1 and a
// maximum, reported to the parent as WM_COMMAND (bar id, position) on every change the
// user makes), its forms `ZVerticalScroll` and `ZHorizonScroll`, the arrow button
// `ZScrollButton` (steps once, then auto-repeats while held) and the thumb
// `ZScrollSrider` (dragged, or moved by a click on the track). The parent scrolls.
//
// Commands a bar takes (WM_COMMAND low word, lParam an amount or 0 for one move power):
// 32778 and 32780 reduce, 32779 and 32781 add, 32782 the thumb was dragged.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

// Arrow directions, which are also the commands the buttons send their bar.
constexpr int ZSCROLL_LEFT = 32778;
constexpr int ZSCROLL_RIGHT = 32779;
constexpr int ZSCROLL_UP = 32780;
constexpr int ZSCROLL_DOWN = 32781;
constexpr int ZSCROLL_THUMB = 32782;

// The painters of a scroll bar's pieces, shared by the window bar's buttons and thumb and
// by the canvas bar's windowless ones, so that both generations look alike. Each colour
// set gives its selected colour while `select`, else its mouse-over colour while `over`,
// else its default colour.
// An arrow button: `rect` framed in `pen` and filled with `back`, then the arrow of
// `point` (32778 left, 32779 right, 32780 up, 32781 down; no arrow for another value),
// six corners placed from the rectangle's top-left corner in a 17 by 17 button, outlined
// in `arrowPen` and filled with `arrowFill`. An empty `rect` draws nothing.
ZFC_API void DrawZScrollButton(HDC hdc, RECT* rect, Colorable* pen, Colorable* back,
                               Colorable* arrowPen, Colorable* arrowFill, int point, int select,
                               int over);
// A thumb: a rounded rectangle over `rect` (corner ellipse of twice `radius`) outlined in
// `pen` and filled with `fill`.
ZFC_API void DrawZScrollSrider(HDC hdc, RECT* rect, Colorable* pen, Colorable* fill, int radius,
                               int select, int over);

class ZFC_API ZScrollButton : public ZStateControl {
public:
    ZScrollButton(char* caption, int left, int top, int width, int height);
    ~ZScrollButton() override;

    int GetPoint() const { return point; }
    void SetPoint(int p) { point = p; }
    // Outline and fill colours of the arrow (owned).
    Colorable* GetPolpenC() const { return polpenC.get(); }
    Colorable* GetPolbuckC() const { return polbuckC.get(); }
    void SetFocusable(int v) { focusable = v; }

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    void SendStep(HWND hwnd);

    int point = ZSCROLL_LEFT;
    int repeatDelay;
    int arrowPoint = 0;  // the direction the window was created with: its arrow
    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    int focusable = 1;
};

class ZFC_API ZScrollSrider : public ZStateControl {
public:
    ZScrollSrider(char* caption, int left, int top, int width, int height, int vertical);
    ~ZScrollSrider() override;

    POINT GetClickPoint() const { return clickPoint; }
    void SetClickPoint(POINT p) { clickPoint = p; }
    // Where the last drag move was, in the thumb's client coordinates.
    POINT GetDragPoint() const { return dragPoint; }
    int IsVertical() const { return vertical; }
    void SetFocusable(int v) { focusable = v; }
    void SetCornerRadius(int r) { cornerRadius = r; }
    // Outline and fill colours of the thumb (owned).
    Colorable* GetSriderPenC() const { return penC.get(); }
    Colorable* GetSriderBuckC() const { return buckC.get(); }

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    POINT clickPoint{0, 0};
    POINT dragPoint{0, 0};
    int vertical;
    int focusable = 1;
    int cornerRadius = 0;
    std::unique_ptr<Colorable> penC;
    std::unique_ptr<Colorable> buckC;
};

class ZFC_API ZScrollControl : public ZControl {
public:
    ZScrollControl(char* caption, int left, int top, int width, int height);
    // Destroys the windows of the thumb and the buttons, then deletes them.
    ~ZScrollControl() override;

    ZScrollButton* GetSmallBt() const { return smallBt.get(); }
    ZScrollButton* GetLargeBt() const { return largeBt.get(); }
    ZScrollSrider* GetSrider() const { return srider.get(); }

    int GetSriderPosition() const { return position; }
    // Kept within minimum..maximum; no repaint, no notice.
    void SetSriderPosition(int p);
    void SetSridMovePower(int v) { movePower = v; }
    int GetMinRimit() const { return minimum; }
    int GetMaxRimit() const { return maximum; }
    // 0 or less: maximum and position 1; else the maximum, the position lowered to it.
    void SetMaxRimit(int v);
    void AddSriderCount();
    void AddSriderCount(int n);
    void ReduceSriderCount();
    void ReduceSriderCount(int n);
    // The pixels the thumb can travel.
    int GetSriderMovableRange();
    // Stores the flag in the bar, both buttons and the thumb.
    void SetFocusable(int v);
    int GetViewBt() const { return viewBt; }
    // Arrow buttons shown (17 px) or not (0); takes effect at the next WM_SIZE.
    void SetViewBt(int v);

    // Length of the track between the buttons.
    virtual int GetRange();
    // Places the thumb for the current position (nothing while it has no window).
    virtual void SriderPositionUpdate();
    virtual LRESULT OnSridbtAddMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSridbtRedMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSriderMsg(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // Free pixels after and before the thumb.
    virtual int GetSridMaxRimit();
    virtual int GetSridMinRimit();

    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // The subclass makes the pieces (without windows) for its orientation.
    void MakePieces(int vertical, const char* smallName, int smallPoint, const char* largeName,
                    int largePoint, const char* thumbName);
    void ShowBar(const char* className, HWND parent, int id);
    void Layout();
    void Notify(HWND hwnd);

private:
    // Lengths along the bar's axis.
    int Length();
    int ThumbStart();
    int ThumbLength();
    int LargeStart();

    std::unique_ptr<ZScrollButton> smallBt;
    std::unique_ptr<ZScrollButton> largeBt;
    std::unique_ptr<ZScrollSrider> srider;
    int vertical = 1;
    int position = 1;
    int movePower = 1;
    int minimum = 1;
    int maximum = 1;
    int focusable = 1;
    int viewBt = 1;
    int buttonSize = 17;
};

class ZFC_API ZVerticalScroll : public ZScrollControl {
public:
    ZVerticalScroll(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

class ZFC_API ZHorizonScroll : public ZScrollControl {
public:
    ZHorizonScroll(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};
